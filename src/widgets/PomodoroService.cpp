#include "widgets/PomodoroService.h"

#include <cmath>

#include "views/SystemColors.h"

PomodoroService& PomodoroService::shared() {
    static auto* service = new PomodoroService;
    return *service;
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
    return m_phase == Phase::Work ? QStringLiteral("Skupienie") : QStringLiteral("Przerwa");
}

QString PomodoroService::remainingText() const {
    const auto s = static_cast<long long>(std::ceil(m_remaining));
    return QString::asprintf("%lld:%02lld", s / 60, s % 60);
}

std::optional<Activity> PomodoroService::activity() const {
    if (!m_running) return std::nullopt;
    const bool work = m_phase == Phase::Work;
    return Activity(work ? "timer" : "cup.and.saucer.fill", phaseTitle(), remainingText(),
                    work ? SystemColors::red() : SystemColors::green());
}
