#pragma once

#include <QList>
#include <QObject>
#include <optional>

#include "calendar/EventReminder.h"

// The due event reminders; the collapsed notch shows the first of them.
class ReminderCenter : public QObject {
    Q_OBJECT
public:
    static ReminderCenter& shared();

    const QList<EventReminder>& pending() const { return m_pending; }
    void setPending(const QList<EventReminder>& pending);
    // The first pending reminder.
    std::optional<EventReminder> current() const;

signals:
    void pendingChanged();

private:
    friend class ServiceRegistry;
    ReminderCenter() = default;
    QList<EventReminder> m_pending;
};
