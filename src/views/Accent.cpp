/*
 * Gives QML one shared object whose colour is read afresh from the theme centre and which signals
 * when the theme or the skin setting changes.
 */
#include "views/Accent.h"

#include <QQmlEngine>

#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"
#include "views/AppThemeCenter.h"

Accent& Accent::shared() {
    return ServiceRegistry::get<Accent>();
}

Accent* Accent::create(QQmlEngine*, QJSEngine*) {
    // The registry's object is shared with C++, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

Accent::Accent() {
    connect(&AppThemeCenter::shared(), &AppThemeCenter::themeChanged, this, &Accent::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // UserDefaults reports every key; other settings must not make views re-read the
                // colour.
                if (Settings::skin.is(key)) emit changed();
            });
}

QColor Accent::color() const {
    return AppThemeCenter::accentColor();
}
