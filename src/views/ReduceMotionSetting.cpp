/*
 * Relays the platform's reduce-motion state to QML: on() asks the platform afresh on each read,
 * and changed() tells bindings to read again.
 */
#include "views/ReduceMotionSetting.h"

#include <QQmlEngine>

#include "platform/Platform.h"
#include "platform/ReduceMotion.h"
#include "platform/ServiceRegistry.h"

ReduceMotionSetting* ReduceMotionSetting::create(QQmlEngine*, QJSEngine*) {
    auto* instance = &ServiceRegistry::get<ReduceMotionSetting>();
    // The registry holds this instance, so the QML engine must not delete it as its own.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

ReduceMotionSetting::ReduceMotionSetting() {
    connect(&Platform::get<ReduceMotion>(), &ReduceMotion::changed, this,
            &ReduceMotionSetting::changed);
}

bool ReduceMotionSetting::on() const {
    return Platform::get<ReduceMotion>().isOn();
}
