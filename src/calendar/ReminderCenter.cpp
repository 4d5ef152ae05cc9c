#include "calendar/ReminderCenter.h"

#include "platform/ServiceRegistry.h"

ReminderCenter& ReminderCenter::shared() {
    return ServiceRegistry::get<ReminderCenter>();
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
