/*
 * Answers how keys, tiles and chips look under the current theme, with the caller's values as the
 * fallback. The answers come straight from AppTheme::current; the object itself only counts theme
 * changes, so that bindings know when to ask again.
 */
#include "views/CompanionStyle.h"

#include <QQmlEngine>

#include "platform/ServiceRegistry.h"
#include "views/AppThemeCenter.h"

CompanionStyle& CompanionStyle::shared() {
    return ServiceRegistry::get<CompanionStyle>();
}

CompanionStyle* CompanionStyle::create(QQmlEngine*, QJSEngine*) {
    // The registry holds this object. Without the call the QML engine would take ownership and
    // delete it.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

CompanionStyle::CompanionStyle() {
    connect(&AppThemeCenter::shared(), &AppThemeCenter::themeChanged, this, [this] {
        // Raised before the signal, so bindings that re-evaluate read a new number.
        ++m_revision;
        emit changed();
    });
}

QColor CompanionStyle::keyFill(double buttonOpacity, double plainOpacity) {
    const auto& theme = AppTheme::current();
    if (!theme) return QColor::fromRgbF(1, 1, 1, static_cast<float>(plainOpacity));
    if (theme->keyFill) return *theme->keyFill;
    QColor fill = theme->button;
    fill.setAlphaF(static_cast<float>(buttonOpacity));
    return fill;
}

double CompanionStyle::tileRadius(double fallback, double cap) {
    const auto& theme = AppTheme::current();
    if (!theme || !theme->tileRadius) return fallback;
    // A theme radius of 14 under a cap of 10 gives 10; the fallback above is not capped.
    return std::min(*theme->tileRadius, cap);
}

double CompanionStyle::pillRadius(double fallback) {
    const auto& theme = AppTheme::current();
    return theme && theme->pillRadius ? *theme->pillRadius : fallback;
}

QColor CompanionStyle::onAccent() {
    const auto& theme = AppTheme::current();
    return theme ? theme->onAccent : QColor(Qt::black);
}
