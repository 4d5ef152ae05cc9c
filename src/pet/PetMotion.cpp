/*
 * Holds how far the pet has sunk, together with the duration and curve with which views should
 * move there.
 */
#include "pet/PetMotion.h"

#include "core/SpringCurve.h"
#include "core/TimingCurves.h"
#include "platform/ServiceRegistry.h"

PetMotion& PetMotion::shared() {
    return ServiceRegistry::get<PetMotion>();
}

void PetMotion::setDrop(double drop, Transition transition) {
    switch (transition) {
        case Transition::Instant:
            m_durationMs = 0;
            m_easing = QEasingCurve();
            break;
        case Transition::EaseIn:
            m_durationMs = 400;
            m_easing = TimingCurves::easeIn();
            break;
        case Transition::Spring: {
            const SpringCurve spring = SpringCurve::fromResponse(0.5, 0.62);
            m_durationMs = spring.durationMs();
            m_easing = spring.easingCurve();
            break;
        }
    }
    // Duration and curve are set before the signal, so a slot that reads them gets those of this
    // change.
    m_drop = drop;
    emit dropChanged();
}
