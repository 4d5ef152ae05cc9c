#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>

class PlatformTimer;

// Tells when the local calendar day changes: a timer set for the next
// midnight, set again after the machine wakes and after the time zone
// changes, since either can move the day without the timer noticing.
class DayChangeWatch : public QObject {
    Q_OBJECT
public:
    explicit DayChangeWatch(QObject* parent = nullptr);

signals:
    void dayChanged();

private:
    void arm();
    void check();

    QDate m_day;
    QPointer<PlatformTimer> m_timer;
};
