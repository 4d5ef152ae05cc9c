/*
 * Scrolls a script on a timer: starting playback pins the notch and makes a ticker whose ticks
 * raise the offset until the script has run out, which stops it and lets the notch go. Text, speed
 * and font size live in the settings store, while offset, play and edit state belong to the
 * instance. Setters of stored values only write; the store's change signal then raises the
 * property signals. The ticker is made and dropped in setRunning alone, so every start and stop
 * has to pass through it.
 */
#include "mirror/PrompterViewModel.h"

#include <algorithm>

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

// Used on reads as well as writes, so a stored 500 still scrolls at 160.
double clampSpeed(double speed) {
    return std::clamp(speed, PrompterViewModel::kMinSpeed, PrompterViewModel::kMaxSpeed);
}

double clampFontSize(double size) {
    return std::clamp(size, PrompterViewModel::kMinFontSize, PrompterViewModel::kMaxFontSize);
}

}  // namespace

PrompterViewModel::PrompterViewModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::prompterText.is(key)) emit textChanged();
                if (Settings::prompterSpeed.is(key)) emit speedChanged();
                if (Settings::prompterFontSize.is(key)) emit fontSizeChanged();
            });
}

PrompterViewModel::~PrompterViewModel() {
    stop();
}

void PrompterViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    // Without this, the previous notch collapsing would still stop the script.
    if (m_state) disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    // A notch that collapses takes the view out of sight: it stops like a
    // view that goes.
    if (m_state) {
        connect(m_state, &NotchState::isExpandedChanged, this, [this] {
            if (!m_state->isExpanded()) stop();
        });
    }
    emit notchStateChanged();
}

QString PrompterViewModel::text() const {
    return Settings::prompterText.value();
}

void PrompterViewModel::setText(const QString& text) {
    if (text == this->text()) return;
    Settings::prompterText.set(text);
}

double PrompterViewModel::speed() const {
    return clampSpeed(Settings::prompterSpeed.value());
}

void PrompterViewModel::setSpeed(double speed) {
    speed = clampSpeed(speed);
    if (speed == this->speed()) return;
    Settings::prompterSpeed.set(speed);
}

double PrompterViewModel::fontSize() const {
    return clampFontSize(Settings::prompterFontSize.value());
}

void PrompterViewModel::setTextHeight(double height) {
    if (height == m_textHeight) return;
    m_textHeight = height;
    emit textHeightChanged();
}

QString PrompterViewModel::speedText() const {
    // The factor is relative to the default speed: 45 over 30 reads 1.5×.
    return QString::asprintf("%.1f×", speed() / kDefaultSpeed);
}

QString PrompterViewModel::fontSizeText() const {
    return QString::number(static_cast<int>(fontSize()));
}

QString PrompterViewModel::playSymbol() const {
    return m_running ? "pause.fill" : "play.fill";
}

QString PrompterViewModel::playHelp() const {
    return m_running ? "Pauza" : "Odtwórz";
}

QString PrompterViewModel::editSymbol() const {
    return m_editing ? "checkmark" : "pencil";
}

void PrompterViewModel::tick() {
    if (!m_running) return;
    // Speed is distance per second, so 30 at 60 ticks adds 0.5 a tick. A script 400 high ends once
    // the offset passes 420, after about 14 seconds.
    setOffset(m_offset + speed() / kTicksPerSecond);
    if (m_offset > m_textHeight + kEndMargin) {
        setPinned(false);
        setRunning(false);
    }
}

void PrompterViewModel::togglePlay() {
    if (text().isEmpty()) return;
    // Needs no signal of its own, as setRunning below emits stateChanged for both flags.
    m_editing = false;
    // A script that has run out plays again from the top.
    if (!m_running && m_offset > m_textHeight) setOffset(0);
    setRunning(!m_running);
    // Pausing lets the notch go, also when it was pinned before playing.
    setPinned(m_running);
}

void PrompterViewModel::restart() {
    setOffset(0);
}

void PrompterViewModel::toggleEdit() {
    // Tested before setRunning clears the flag; with nothing playing, a pin set elsewhere stays.
    if (m_running) setPinned(false);
    m_editing = !m_editing;
    setRunning(false);
    emit stateChanged();
}

void PrompterViewModel::stop() {
    // An idle prompter must not take away a pin it did not set.
    if (!m_running) return;
    setPinned(false);
    setRunning(false);
}

void PrompterViewModel::adjustSpeed(double delta) {
    Settings::prompterSpeed.set(clampSpeed(speed() + delta));
}

void PrompterViewModel::adjustFontSize(double delta) {
    Settings::prompterFontSize.set(clampFontSize(fontSize() + delta));
}

void PrompterViewModel::setRunning(bool running) {
    m_running = running;
    if (running && !m_ticker) {
        m_ticker = Platform::get<Clock>().every(1.0 / kTicksPerSecond, 0, this, [this] { tick(); });
    } else if (!running && m_ticker) {
        m_ticker->stop();
        // The last tick gets here from inside the ticker's own callback, so the ticker may be
        // deleted only after that callback has returned.
        m_ticker->deleteLater();
        m_ticker = nullptr;
    }
    emit stateChanged();
}

void PrompterViewModel::setOffset(double offset) {
    if (offset == m_offset) return;
    m_offset = offset;
    emit offsetChanged();
}

void PrompterViewModel::setPinned(bool pinned) {
    if (m_state) m_state->setPinned(pinned);
}
