#include "core/HoverTargetsTrim.h"

#include <QtQuick/private/qquickdeliveryagent_p_p.h>
#include <QtQuick/private/qquickpointerhandler_p_p.h>

#include <QPointingDevice>
#include <QQuickWindow>

namespace {

QList<QObject*>& primaryTargets() {
    return QQuickPointerHandlerPrivate::deviceDeliveryTargets(
        QPointingDevice::primaryPointingDevice());
}

}  // namespace

void HoverTargetsTrim::follow(QQuickWindow* window) {
    // Each frame sends its hover before the window says it has animated.
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [] {
        // An event still being delivered (under a nested event loop) reads
        // the list to hand itself to each handler once.
        if (QQuickDeliveryAgentPrivate::currentEventDeliveryAgent) return;
        primaryTargets().clear();
    });
}

qsizetype HoverTargetsTrim::heldTargets() {
    return primaryTargets().size();
}
