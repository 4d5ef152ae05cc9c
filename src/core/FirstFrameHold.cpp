#include "core/FirstFrameHold.h"

#include <utility>

#include "platform/ServiceRegistry.h"

FirstFrameHold& FirstFrameHold::shared() {
    return ServiceRegistry::get<FirstFrameHold>();
}

void FirstFrameHold::hold() {
    // The exchange returns the former value, so repeated calls emit nothing, and listeners already
    // read the new one.
    if (std::exchange(m_holding, true)) return;
    emit holdingChanged();
}

void FirstFrameHold::release() {
    if (!std::exchange(m_holding, false)) return;
    emit holdingChanged();
}
