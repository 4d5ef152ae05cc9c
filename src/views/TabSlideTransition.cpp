/*
 * Gives the horizontal offset and opacity of content entering, resting and leaving: for a
 * slideDirection of 1 it enters from 360 and leaves to -360.
 */
#include "views/TabSlideTransition.h"

#include "core/NotchState.h"

namespace {

constexpr double kDistance = 360;

}  // namespace

QPointF TabSlideTransition::offset(Phase phase) {
    const int side = phase == Phase::WillAppear ? 1 : phase == Phase::DidDisappear ? -1 : 0;
    return {side * NotchState::slideDirection() * kDistance, 0};
}

double TabSlideTransition::opacity(Phase phase) {
    return phase == Phase::Identity ? 1 : 0;
}
