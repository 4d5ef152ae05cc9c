#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariantList>

// The month calendar of the calendar widget: the shown month's title, the
// weekday letters and one cell per day (blanks before day 1), marking today,
// the selected day, weekends and days with events; clicks go to the
// calendar service.
class MonthGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList weekdaySymbols READ weekdaySymbols NOTIFY changed)
    // Each cell: day (0 for a blank), isToday, isSelected, isWeekend, hasEvent.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
public:
    explicit MonthGridModel(QObject* parent = nullptr);

    QString title() const;
    QStringList weekdaySymbols() const;
    QVariantList cells() const;

    Q_INVOKABLE void goToToday();
    Q_INVOKABLE void shiftMonth(int months);
    Q_INVOKABLE void selectDay(int day);

    // Each word's first letter in upper case, as month titles are shown.
    static QString capitalised(const QString& text, const QLocale& locale);

signals:
    void changed();
};
