/*
 * Counts work and rest phases down and switches between them without stopping. start turns the
 * remaining seconds into an end time, and tick measures what is left until then, so late ticks add
 * no drift. When a phase runs out, tick announces it, changes the phase and sets a new end time.
 * The setters emit their signals only on a real change, and the settings supply the work length
 * whenever a phase is filled.
 */
#include "widgets/PomodoroService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "activities/ActivityCenter.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/SystemSound.h"
#include "platform/UserDefaults.h"

namespace {

constexpr int kMinWorkMinutes = 5;
constexpr int kMaxWorkMinutes = 90;
constexpr double kPhaseChangeSeconds = 5;

UserDefaults& defaults() {
    return Platform::get<UserDefaults>();
}
QDateTime now() {
    return Platform::get<Clock>().now();
}

}  // namespace

PomodoroService& PomodoroService::shared() {
    return ServiceRegistry::get<PomodoroService>();
}

// A changed setting only emits workMinutesChanged; the remaining time takes the new length at the
// next reset or work phase.
PomodoroService::PomodoroService() : m_remaining(length(Phase::Work)) {
    connect(&defaults(), &UserDefaults::changed, this, [this](const QString& key) {
        if (Settings::pomodoroWork.is(key)) emit workMinutesChanged();
    });
}

int PomodoroService::workMinutes() const {
    const qint64 stored = Settings::pomodoroWork.value();
    // The upper bound keeps minutes times 60 within an int for callers that count in seconds.
    return int(std::clamp<qint64>(stored, kMinWorkMinutes, std::numeric_limits<int>::max() / 60));
}

void PomodoroService::setWorkMinutes(int minutes) {
    // Stored before the reset, because reset reads the new length back from the settings: 120 is
    // stored as 90 and refills to 5400 seconds.
    Settings::pomodoroWork.set(std::clamp(minutes, kMinWorkMinutes, kMaxWorkMinutes));
    if (m_running) return;
    reset(Phase::Work);
}

double PomodoroService::length(Phase phase) const {
    return phase == Phase::Rest ? kRestSeconds : workMinutes() * 60.0;
}

void PomodoroService::start() {
    // Resuming counts from m_remaining, as the last tick or reset left it: 1500 seconds put the
    // end 1,500,000 ms from now.
    m_endDate = now().addMSecs(qint64(std::llround(m_remaining * 1000)));
    setRunning(true);
    // A second start while running must not add a second ticker.
    if (!m_timer) m_timer = Platform::get<Clock>().every(1, 0, this, [this] { tick(); });
}

void PomodoroService::pause() {
    setRunning(false);
    // The QPointer turns null when the timer is deleted, which lets the next start make a new one.
    delete m_timer;
}

void PomodoroService::reset(Phase phase) {
    pause();
    setPhase(phase);
    setRemaining(length(phase));
}

void PomodoroService::tick() {
    if (!m_endDate) return;
    // A tick 0.4 s after the end gives -0.4, raised to 0.
    setRemaining(std::max(0.0, now().msecsTo(*m_endDate) / 1000.0));
    if (m_remaining > 0) return;
    const Phase ended = m_phase;
    announcePhaseEnd(ended);
    setPhase(ended == Phase::Work ? Phase::Rest : Phase::Work);
    setRemaining(length(m_phase));
    // The new phase runs its full length from this tick, not from the old end. After a long gap
    // between ticks just one phase change happens, and the time overrun is not deducted.
    m_endDate = now().addMSecs(qint64(std::llround(m_remaining * 1000)));
}

void PomodoroService::announcePhaseEnd(Phase ended) {
    Platform::get<SystemSound>().play(QStringLiteral("Glass"));
    const bool restEnded = ended == Phase::Rest;
    // Symbol and colour are those of the phase about to begin, matching what activity() shows for
    // it.
    const Activity notice(restEnded ? "timer" : "cup.and.saucer.fill",
                          restEnded ? tr("Wracamy do pracy") : tr("Czas na przerwę"), QString(),
                          restEnded ? SystemColors::red() : SystemColors::green());
    ActivityCenter::shared().show(notice, kPhaseChangeSeconds);
}

void PomodoroService::setPhase(Phase phase) {
    if (m_phase == phase) return;
    m_phase = phase;
    emit phaseChanged();
}

void PomodoroService::setRemaining(double seconds) {
    if (m_remaining == seconds) return;
    m_remaining = seconds;
    emit remainingChanged();
}

void PomodoroService::setRunning(bool running) {
    if (m_running == running) return;
    m_running = running;
    emit runningChanged();
}

QString PomodoroService::phaseTitle() const {
    return m_phase == Phase::Work ? tr("Skupienie") : tr("Przerwa");
}

QString PomodoroService::remainingText(double seconds) {
    // Rounding up keeps 0:00 for the very end: 0.3 shows as 0:01, 299.2 as 5:00 and 5400 as 90:00.
    const auto s = static_cast<long long>(std::ceil(seconds));
    return QString::asprintf("%lld:%02lld", s / 60, s % 60);
}

std::optional<Activity> PomodoroService::activity() const {
    if (!m_running) return std::nullopt;
    const bool work = m_phase == Phase::Work;
    return Activity(work ? "timer" : "cup.and.saucer.fill", phaseTitle(), remainingText(),
                    work ? SystemColors::red() : SystemColors::green());
}
