#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QPointer>

class PlatformTimer;

// The board's today page: the date it shows, moved on by a one-minute clock
// that runs while the page is shown, and the way back to today.
class TodayPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    // The date on the page: the time the page was made, then each tick's.
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)
public:
    explicit TodayPageModel(QObject* parent = nullptr);

    bool shown() const { return m_shown; }
    void setShown(bool shown);
    QDateTime now() const { return m_now; }
    static QString tooltip();

    // Brings the month grid back to this month and selects today.
    Q_INVOKABLE void goToToday();

signals:
    void shownChanged();
    void nowChanged();

private:
    void tick();

    bool m_shown = false;
    QDateTime m_now;
    QPointer<PlatformTimer> m_clock;
};
