#include "calendar/CalendarService.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

constexpr qint64 kReloadAfterSeconds = 60;

}  // namespace

CalendarService& CalendarService::shared() {
    static auto* service = new CalendarService;
    return *service;
}

void CalendarService::refresh(bool force) {
    const QDateTime now = Platform::get<Clock>().now();
    if (!force && m_lastLoad && m_lastLoad->secsTo(now) < kReloadAfterSeconds) return;
    m_lastLoad = now;
    emit reloading();
}
