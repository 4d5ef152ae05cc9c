/*
 * Maps the lamp's level to its fill and glow opacities and chooses the top band by the kind of
 * notch.
 */
#include "mirror/MirrorLamp.h"

#include <algorithm>

#include "core/NotchState.h"

void MirrorLamp::setLevel(double level) {
    if (level == m_level) return;
    m_level = level;
    emit levelChanged();
}

double MirrorLamp::fillOpacity(double level) {
    return 0.65 * level + 0.35;
}

double MirrorLamp::glowOpacity(double level) {
    // Level 0.8 gives 0.5 and level 1 gives 1; up to 0.6 it stays 0.
    return std::max(0.0, (level - 0.6) / 0.4);
}

double MirrorLamp::top(const NotchState& state) {
    if (state.systemIsland()) return 28;
    if (state.isIsland()) return state.notchSize().height() + 2;
    if (state.hasNotch()) return state.notchSize().height();
    return 32;
}
