#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <optional>

#include "calendar/EventReminder.h"
#include "core/NotchState.h"
class PlatformTimer;

// The collapsed notch's card of the first due reminder: its title, when the
// event starts ("Teraz" within a minute, else a relative phrase) with its
// time, how many more are due, a close button that dismisses it and a click
// that shows its day in the calendar. The time line follows a 30 s tick.
class ReminderCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(int more READ more NOTIFY changed)
    Q_PROPERTY(double topPadding READ topPadding NOTIFY changed)
public:
    static constexpr double kTick = 30.0;

    explicit ReminderCardModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    bool present() const { return m_reminder.has_value(); }
    QString title() const;
    QString timeText() const;
    QColor color() const;
    int more() const;
    double topPadding() const;

    Q_INVOKABLE void close();
    Q_INVOKABLE void showInCalendar();

    // The card's second line for a reminder at the moment `tick`.
    static QString timeText(const EventReminder& reminder, const QDateTime& tick);

signals:
    void changed();

private:
    void pendingChanged();

    QPointer<NotchState> m_state;
    std::optional<EventReminder> m_reminder;
    QDateTime m_tick;
};
