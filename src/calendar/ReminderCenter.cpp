#include "calendar/ReminderCenter.h"

ReminderCenter& ReminderCenter::shared() {
    static auto* center = new ReminderCenter;
    return *center;
}

void ReminderCenter::setPending(const QList<EventReminder>& pending) {
    if (m_pending == pending) return;
    m_pending = pending;
    emit pendingChanged();
}

std::optional<EventReminder> ReminderCenter::current() const {
    if (m_pending.isEmpty()) return std::nullopt;
    return m_pending.first();
}
