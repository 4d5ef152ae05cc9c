#include "settings/SettingsStorage.h"

#include <QQmlEngine>

#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

SettingsStorage* SettingsStorage::create(QQmlEngine*, QJSEngine*) {
    // One per set of services, so that it follows the settings file they use.
    SettingsStorage* instance = &ServiceRegistry::get<SettingsStorage>();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

SettingsStorage::SettingsStorage() {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::problemChanged, this,
            &SettingsStorage::problemChanged);
}

QString SettingsStorage::problem() const {
    return Platform::get<UserDefaults>().problem();
}
