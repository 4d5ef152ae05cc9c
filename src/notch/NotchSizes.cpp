/*
 * Answers size questions for one notch by passing its current geometry, and the open or collapsed
 * inputs where a rule needs them, to NotchLayout. Nothing is cached here, so each call works the
 * answer out again. The state is held by reference and must outlive this object.
 */
#include "notch/NotchSizes.h"

#include "core/OpenAnimation.h"
#include "notch/NotchInputs.h"
#include "notch/NotchLayout.h"

NotchState::CutoutKind NotchSizes::cutoutKind() const {
    return NotchLayout::cutoutKind(m_state.geometry());
}

double NotchSizes::topBand() const {
    return NotchLayout::topBand(m_state.geometry());
}

QSizeF NotchSizes::expandedSize() const {
    return NotchLayout::expandedSize(m_state.geometry(), NotchInputs::open(m_state));
}

QSizeF NotchSizes::contentSize() const {
    return NotchLayout::contentSize(m_state.geometry(), NotchInputs::open(m_state));
}

QSizeF NotchSizes::effectSize() const {
    return NotchLayout::effectSize(m_state.geometry());
}

// Built on expandedSize, so whatever changes the open size reaches the panel too.
QSizeF NotchSizes::panelSize() const {
    return NotchLayout::panelSize(m_state.geometry(), expandedSize());
}

QSizeF NotchSizes::collapsedSize(NotchState::CollapsedMode mode) const {
    return NotchLayout::collapsedSize(m_state.geometry(), mode, NotchInputs::collapsed());
}

bool NotchSizes::idleTickerVisible() const {
    return NotchLayout::idleTickerVisible(m_state.geometry(), NotchInputs::idleTickerText());
}

std::optional<QSizeF> NotchSizes::startSize(const OpenAnimation& animation) const {
    return animation.startSize(expandedSize(), effectSize(), topBand());
}
