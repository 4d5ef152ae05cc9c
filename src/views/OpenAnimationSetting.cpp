/*
 * Holds the opening style with its curve and duration, reloads them when the stored setting
 * changes, and gives C++ and QML the same instance.
 */
#include "views/OpenAnimationSetting.h"

#include <QQmlEngine>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

OpenAnimationSetting& OpenAnimationSetting::shared() {
    return ServiceRegistry::get<OpenAnimationSetting>();
}

OpenAnimationSetting* OpenAnimationSetting::create(QQmlEngine*, QJSEngine*) {
    // The instance is shared with C++, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

OpenAnimationSetting::OpenAnimationSetting() {
    load();
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // Other keys, and writes that leave the style as it was, emit nothing.
                if (!Settings::openAnimation.is(key) || OpenAnimation::current() == m_style) return;
                load();
                emit styleChanged();
            });
}

void OpenAnimationSetting::load() {
    m_style = OpenAnimation::current();
    m_easing = m_style.easingCurve();
    m_duration = m_style.durationMs();
}
