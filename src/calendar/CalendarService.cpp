#include "calendar/CalendarService.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr qint64 kReloadAfterSeconds = 60;

}  // namespace

CalendarService& CalendarService::shared() {
    return ServiceRegistry::get<CalendarService>();
}

void CalendarService::refresh(bool force) {
    const QDateTime now = Platform::get<Clock>().now();
    if (!force && m_lastLoad && m_lastLoad->secsTo(now) < kReloadAfterSeconds) return;
    m_lastLoad = now;
    emit reloading();
}
