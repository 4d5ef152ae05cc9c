/*
 * Turns a style, a size and a progress into values a view can bind to, computing them on each read
 * instead of storing them. The setters ignore unchanged values, while the notch state's phases
 * decide whether the content rests.
 */
#include "views/OpenContentEffect.h"

#include "core/TimingCurves.h"

OpenContentEffect::OpenContentEffect(QObject* parent) : QObject(parent) {}

void OpenContentEffect::setNotchState(NotchState* state) {
    if (state == m_state) return;
    // Otherwise the old state would go on triggering restingChanged after the switch.
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state)
        for (auto signal : {&NotchState::isExpandedChanged, &NotchState::droppingChanged,
                            &NotchState::closingChanged})
            connect(m_state, signal, this, &OpenContentEffect::restingChanged);
    emit restingChanged();
}

void OpenContentEffect::setStyle(const QString& raw) {
    // Compared after resolving, so two raw strings for the same style emit nothing.
    const OpenAnimation style = OpenAnimation::resolve(raw);
    if (style == m_style.style) return;
    m_style.style = style;
    emit lookChanged();
}

void OpenContentEffect::setSize(const QSizeF& size) {
    if (size == m_size) return;
    m_size = size;
    emit lookChanged();
}

void OpenContentEffect::setProgress(double progress) {
    if (progress == m_progress) return;
    m_progress = progress;
    emit lookChanged();
}

bool OpenContentEffect::resting() const {
    return m_state && m_state->isExpanded() && !m_state->dropping() && !m_state->closing();
}

int OpenContentEffect::closeDuration() const {
    return qRound(NotchState::closeTime() * 1000);
}
QEasingCurve OpenContentEffect::closeEasing() const {
    return TimingCurves::easeOut();
}

QColor OpenContentEffect::brightnessOverlay() const {
    const double b = look().brightness;
    // The sign picks white or black and the magnitude becomes the alpha: -0.45 gives black at
    // 0.45.
    return QColor::fromRgbF(b > 0 ? 1 : 0, b > 0 ? 1 : 0, b > 0 ? 1 : 0,
                            float(std::min(1.0, std::abs(b))));
}

double OpenContentEffect::visibleHeight() const {
    const double h = m_size.height();
    // With a height of 200 at progress 0 the band is about 12, so 112 show; at rest all 200 do.
    return folds() ? h / 2 + DuoFold{m_progress}.bandHeight(h) : h;
}

double OpenContentEffect::bandEndShade() const {
    return folds() ? 1 - DuoFold{m_progress}.bandEndOpacity() : 0;
}
double OpenContentEffect::creaseOpacity() const {
    return folds() ? DuoFold{m_progress}.creaseOpacity() : 0;
}
