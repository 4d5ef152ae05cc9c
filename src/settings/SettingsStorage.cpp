#include "settings/SettingsStorage.h"

#include <QQmlEngine>

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

SettingsStorage* SettingsStorage::create(QQmlEngine*, QJSEngine*) {
    static auto* instance = new SettingsStorage;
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
