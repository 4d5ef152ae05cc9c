#include "views/ReduceMotionSetting.h"

#include <QQmlEngine>

#include "platform/Platform.h"
#include "platform/ReduceMotion.h"

ReduceMotionSetting* ReduceMotionSetting::create(QQmlEngine*, QJSEngine*) {
    static auto* instance = new ReduceMotionSetting;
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
