/*
 * Holds the date for the page and renews it from a repeating clock timer, made when the page is
 * shown and stopped when it is hidden.
 */
#include "widgets/TodayPageModel.h"

#include "calendar/CalendarService.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

TodayPageModel::TodayPageModel(QObject* parent)
    : QObject(parent), m_now(Platform::get<Clock>().now()) {}

void TodayPageModel::setShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    if (shown) {
        m_clock = Platform::get<Clock>().every(60, 0, this, [this] { tick(); });
    } else if (m_clock) {
        m_clock->stop();
        // The timer is freed later from the event loop; the QPointer then becomes null by itself.
        m_clock->deleteLater();
    }
    emit shownChanged();
}

QString TodayPageModel::tooltip() {
    return QStringLiteral("Wróć do dzisiaj");
}

void TodayPageModel::goToToday() {
    CalendarService::shared().goToToday();
}

void TodayPageModel::tick() {
    m_now = Platform::get<Clock>().now();
    emit nowChanged();
}
