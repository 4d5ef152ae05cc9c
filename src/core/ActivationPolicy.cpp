#include "core/ActivationPolicy.h"

#include <QWindow>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr double kGrace = 0.3;

}  // namespace

ActivationPolicy& ActivationPolicy::shared() {
    return ServiceRegistry::get<ActivationPolicy>();
}

void ActivationPolicy::acquireRegularActivation() {
    ++m_count;
    setRegular(true);
}

void ActivationPolicy::releaseRegularActivation() {
    m_count = std::max(m_count - 1, 0);
    if (m_count > 0) return;
    // Closing one window and opening another keeps the policy throughout.
    Platform::get<Clock>().after(kGrace, this, [this] {
        if (m_count == 0) setRegular(false);
    });
}

void ActivationPolicy::setRegular(bool regular) {
    if (m_regular == regular) return;
    m_regular = regular;
    emit regularChanged();
}

void ActivationPolicy::holdWhileVisible(QWindow* window) {
    // Whichever of the two goes first takes the hold with it: a window may
    // be made before the policy and deleted after it.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            acquireRegularActivation();
        else
            releaseRegularActivation();
    });
}
