/*
 * Answers each colour request from the current theme if there is one, else from the current skin,
 * looking both up at every call and caching nothing. The single instance serves QML and signals a
 * change when the skin setting is written.
 */
#include "core/Accent.h"

#include <QQmlEngine>

#include "core/AppTheme.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

Accent& Accent::shared() {
    return ServiceRegistry::get<Accent>();
}

Accent* Accent::create(QQmlEngine*, QJSEngine*) {
    // Keeps the QML engine from deleting an object that C++ code also uses.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

Accent::Accent() {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::skin.is(key)) emit changed();
            });
}

QColor Accent::color() const {
    return accentColor();
}

QColor Accent::accentColor() {
    const auto& theme = AppTheme::current();
    return theme ? theme->accent : Skin::accentColor(Skin::current());
}

QColor Accent::secondColor() {
    const auto& theme = AppTheme::current();
    return theme ? theme->accent : Skin::secondColor(Skin::current());
}

QBrush Accent::accentStyle() {
    const auto& theme = AppTheme::current();
    if (!theme) return Skin::accentColor(Skin::current());
    if (theme->look == AppTheme::Look::Instagram) return AppTheme::instagramGradient();
    return theme->accent;
}

QColor Accent::keyFillColor() {
    const auto& theme = AppTheme::current();
    if (!theme) return QColor::fromRgbF(1, 1, 1, 0.1);
    if (theme->keyFill) return *theme->keyFill;
    // Works on a copy, leaving the theme's button colour as it was; the alpha is replaced by 0.36,
    // not multiplied.
    QColor fill = theme->button;
    fill.setAlphaF(0.36f);
    return fill;
}
