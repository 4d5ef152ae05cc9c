#include "notch/IdleTicker.h"

#include <QLocale>
#include <algorithm>

#include "core/IcuCalendar.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

IdleTicker::IdleTicker(QObject* parent)
    : QObject(parent), m_minuteTimer(Platform::get<Clock>().makeTimer(this)) {
    // A timer that fires late (after a sleep) shows the time it is now.
    connect(m_minuteTimer, &PlatformTimer::fired, this,
            [this] { showEntry(std::max(m_nextEntry, Platform::get<Clock>().now())); });
    update();
}

IdleTicker::Mode IdleTicker::modeFromRaw(const QString& raw) {
    if (raw == u"custom") return Custom;
    if (raw == u"off") return Off;
    return Date;
}

IdleTicker::Mode IdleTicker::storedMode() {
    return modeFromRaw(Settings::tickerMode.value());
}

QString IdleTicker::storedCustomText() {
    return Settings::tickerText.value().trimmed();
}

QString IdleTicker::dateText(const QDateTime& when) {
    // "j" is the locale's own hour: 24-hour, or 12-hour with a short day period.
    return IcuCalendar::format(when, QStringLiteral("EEEEdMMMMyjmm"), QLocale());
}

double IdleTicker::petRowHeight(const NotchState* state) {
    if (!state || state->systemIsland()) return 6;
    if (state->hasNotch() || state->isIsland()) return state->notchSize().height();
    return 6;
}

void IdleTicker::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit notchStateChanged();
}

void IdleTicker::setModeRaw(const QString& raw) {
    if (m_modeRaw == raw) return;
    m_modeRaw = raw;
    emit modeRawChanged();
    update();
}

void IdleTicker::setCustom(const QString& text) {
    if (m_custom == text) return;
    m_custom = text;
    emit customChanged();
    update();
}

void IdleTicker::update() {
    if (m_modeRaw == u"custom") {
        m_minuteTimer->stop();
        setText(m_custom.trimmed());
        return;
    }
    if (!m_minuteTimer->isActive()) showEntry(Platform::get<Clock>().now());
}

// Shows the line for `entry` and waits for the next minute boundary. The line
// is written for the boundary itself, so a timer that fires a little early
// still shows the new minute.
void IdleTicker::showEntry(const QDateTime& entry) {
    setText(dateText(entry));
    const QDateTime local = entry.toLocalTime();
    const QTime time = local.time();
    m_nextEntry = QDateTime(local.date(), QTime(time.hour(), time.minute())).addSecs(60);
    const double wait = Platform::get<Clock>().now().msecsTo(m_nextEntry) / 1000.0;
    m_minuteTimer->start(std::max(wait, 0.0), false);
}

void IdleTicker::setText(const QString& text) {
    if (m_text == text) return;
    m_text = text;
    emit textChanged();
}
