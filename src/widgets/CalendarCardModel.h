#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QRectF>

#include "calendar/CalendarSkin.h"

// What the calendar card prints for a day in a skin: the almanac header,
// the day number, the weekday, the name days and the saying, with the
// skin's colours and fonts. The rise and set rows come with the place the
// weather service located.
class CalendarCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY changed)
    // Raw name; a name of no skin reads as classic.
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY changed)

    Q_PROPERTY(QColor paperColor READ paperColor NOTIFY changed)
    Q_PROPERTY(QColor inkColor READ inkColor NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    // The page texts' family; the day number has the skin's own font.
    Q_PROPERTY(QString pageFontFamily READ pageFontFamily NOTIFY changed)
    Q_PROPERTY(QFont dayNumberFont READ dayNumberFont NOTIFY changed)
    Q_PROPERTY(double dayNumberOffset READ dayNumberOffset NOTIFY changed)
    // The day number's ink in its font, from its baseline.
    Q_PROPERTY(QRectF dayNumberInk READ dayNumberInk NOTIFY changed)

    Q_PROPERTY(QString dayOfYear READ dayOfYear NOTIFY changed)
    Q_PROPERTY(QString month READ month NOTIFY changed)
    Q_PROPERTY(QString year READ year NOTIFY changed)
    Q_PROPERTY(QString zodiacGlyph READ zodiacGlyph NOTIFY changed)
    // The page's face with a text face behind it for the sign, which the
    // colour emoji face would draw otherwise.
    Q_PROPERTY(QFont zodiacFont READ zodiacFont NOTIFY changed)
    Q_PROPERTY(QString zodiacName READ zodiacName NOTIFY changed)
    Q_PROPERTY(QString dayNumber READ dayNumber NOTIFY changed)
    Q_PROPERTY(QString weekday READ weekday NOTIFY changed)
    Q_PROPERTY(QString nameDay READ nameDay NOTIFY changed)
    Q_PROPERTY(QString saying READ saying NOTIFY changed)
    // Whether the place is known, and the rise and set texts there.
    Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY changed)
    Q_PROPERTY(QString sunTimes READ sunTimes NOTIFY changed)
    Q_PROPERTY(QString moonTimes READ moonTimes NOTIFY changed)

public:
    explicit CalendarCardModel(QObject* parent = nullptr);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime& date);
    QString skin() const { return m_skin; }
    void setSkin(const QString& skin);

    QColor paperColor() const;
    QColor inkColor() const;
    QColor accentColor() const;
    QString pageFontFamily() const;
    QFont dayNumberFont() const;
    double dayNumberOffset() const;
    QRectF dayNumberInk() const;

    QString dayOfYear() const;
    QString month() const;
    QString year() const;
    QString zodiacGlyph() const;
    QFont zodiacFont() const;
    QString zodiacName() const;
    QString dayNumber() const;
    QString weekday() const;
    QString nameDay() const;
    QString saying() const;
    bool hasPlace() const;
    QString sunTimes() const;
    QString moonTimes() const;

    // "06:05": two-digit hour and minute in the locale's hour cycle; "–"
    // for a missing time.
    static QString timeText(const std::optional<QDateTime>& time);

signals:
    void changed();

private:
    CalendarSkin::Kind kind() const;
    QDate day() const;

    QDateTime m_date;
    QString m_skin;
};
