/*
 * Keeps one activity current and schedules its removal through the platform clock. Every change
 * goes through setCurrent, and the id ties a timer to its activity, so a late timer leaves a newer
 * activity alone.
 */
#include "activities/ActivityCenter.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

ActivityCenter& ActivityCenter::shared() {
    return ServiceRegistry::get<ActivityCenter>();
}

void ActivityCenter::show(const Activity& activity, double duration) {
    if (m_current && m_current->headphones && activity.isPlain()) return;
    setCurrent(activity);
    // Earlier clears stay scheduled: they find another id and do nothing.
    const QUuid id = activity.id();
    Platform::get<Clock>().after(duration, this, [this, id] { dismissIfCurrent(id); });
}

void ActivityCenter::replaceCurrent(const Activity& activity) {
    if (!m_current || m_current->id() != activity.id()) return;
    setCurrent(activity);
}

void ActivityCenter::dismissIfCurrent(const QUuid& id) {
    if (m_current && m_current->id() == id) setCurrent(std::nullopt);
}

void ActivityCenter::setCurrent(std::optional<Activity> activity) {
    // An equal activity emits nothing; otherwise the member is set first, so listeners read the
    // new value.
    if (m_current == activity) return;
    m_current = std::move(activity);
    emit currentChanged();
}
