/*
 * Keeps a stopwatch as a sum of finished stretches plus the start of the running one, so elapsed
 * time is worked out on demand and no tick has to add to it. Toggling, resetting and the watch
 * calls all end in updateBeat, which creates or deletes the one repeating timer. The free
 * functions turn seconds and word counts into text to show.
 */
#include "companions/writers/TalkTimer.h"

#include <cmath>

#include "core/PolishNoun.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kBeat = 0.5;
constexpr double kWordsPerMinute = 130;

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return double(from.msecsTo(to)) / 1000;
}

}  // namespace

TalkTimer::TalkTimer() = default;

TalkTimer& TalkTimer::shared() {
    return ServiceRegistry::get<TalkTimer>();
}

double TalkTimer::elapsed() const {
    return m_accumulated +
           (m_started ? secondsBetween(*m_started, Platform::get<Clock>().now()) : 0);
}

double TalkTimer::remaining(qint64 minutes) const {
    return double(minutes) * 60 - elapsed();
}

void TalkTimer::toggle() {
    const QDateTime now = Platform::get<Clock>().now();
    if (m_started) {
        // The stretch joins the sum before its start is cleared: 90 s, a pause and 30 s more read
        // as 120.
        m_accumulated += secondsBetween(*m_started, now);
        m_started.reset();
    } else {
        m_started = now;
    }
    updateBeat();
    emit changed();
}

void TalkTimer::reset() {
    m_started.reset();
    m_accumulated = 0;
    updateBeat();
    emit changed();
}

void TalkTimer::watch() {
    ++m_watchers;
    updateBeat();
}

void TalkTimer::unwatch() {
    // An unwatch without a watch leaves 0, so the next watch still brings the count to 1.
    if (m_watchers > 0) --m_watchers;
    updateBeat();
}

void TalkTimer::updateBeat() {
    const bool wanted = m_started && m_watchers > 0;
    // A second watcher finds the timer already there and must not create another.
    if (wanted == (m_timer != nullptr)) return;
    if (wanted) {
        m_timer = Platform::get<Clock>().every(kBeat, 0, this, [this] { emit changed(); });
    } else {
        delete m_timer;
        m_timer = nullptr;
    }
}

QString formatMinutesSeconds(bool negative, double seconds) {
    // Beyond any talk: the text stays readable rather than overflowing.
    const double whole = std::min(std::round(seconds), 1e15);
    const auto total = qint64(whole);
    return QString::asprintf("%s%lld:%02lld", negative ? "\u2212" : "", total / 60, total % 60);
}

QString speechEstimate(int words) {
    const double minutes = words / kWordsPerMinute;
    // 129 words round to 60 s, while 130 already read as 1.0 min.
    if (minutes < 1)
        return QString("%1 ≈ %2 s")
            .arg(polish::words.counted(words))
            .arg(qint64(std::round(minutes * 60)));
    return QString("%1 ≈ %2 min")
        .arg(polish::words.counted(words))
        .arg(QString::asprintf("%.1f", minutes));
}
