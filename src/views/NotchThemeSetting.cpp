/*
 * Offers the stored notch theme and the accent colour to QML through one shared object, together
 * with the looks of the picker's cards and previews. A choice goes round in a circle: choose()
 * writes the setting, UserDefaults reports the change, and the handler in the constructor renews
 * m_theme and emits themeChanged. The accent is not kept here; accentChanged only tells bindings
 * to read it again.
 */
#include "views/NotchThemeSetting.h"

#include <QQmlEngine>
#include <QVariantMap>

#include "core/Accent.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"
#include "views/AppThemeCenter.h"

NotchThemeSetting& NotchThemeSetting::shared() {
    return ServiceRegistry::get<NotchThemeSetting>();
}

NotchThemeSetting* NotchThemeSetting::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership of the object and delete it, while shared()
    // still hands it out.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

NotchThemeSetting::NotchThemeSetting() : m_theme(NotchTheme::current()) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (!Settings::notchTheme.is(key)) return;
                const NotchTheme theme = NotchTheme::current();
                // A write that resolves to the theme already held emits nothing.
                if (theme == m_theme) return;
                m_theme = theme;
                emit themeChanged();
            });
    // Passed on without comparing colours, so accentChanged may come with the accent unchanged.
    connect(&AppThemeCenter::shared(), &AppThemeCenter::themeChanged, this,
            &NotchThemeSetting::accentChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::skin.is(key)) emit accentChanged();
            });
}

QVariantList NotchThemeSetting::cases() const {
    QVariantList out;
    // "raw" is the value that choose(), tint() and fontFamily() take back.
    for (const NotchTheme& t : NotchTheme::allCases())
        out << QVariantMap{{"raw", t.rawName()},
                           {"title", t.title()},
                           {"summary", t.summary()},
                           {"fontFamily", t.fontFamily()}};
    return out;
}

void NotchThemeSetting::choose(const QString& raw) {
    // Only the six raw names are ever stored.
    if (const auto theme = NotchTheme::fromRawName(raw)) Settings::notchTheme.set(theme->rawName());
}

// QML does not track what a C++ function reads, so a binding that calls this follows a new accent
// only if it also reads the accent property.
QColor NotchThemeSetting::tint(const QString& raw) const {
    return NotchTheme::resolve(raw).tint(Accent::accentColor());
}

QString NotchThemeSetting::fontFamily(const QString& raw) const {
    return NotchTheme::resolve(raw).fontFamily();
}

QColor NotchThemeSetting::accent() const {
    return Accent::accentColor();
}

QColor NotchThemeSetting::cardFill(bool selected) const {
    return SystemColors::withAlpha(Qt::white, selected ? 0.10 : 0.04);
}

QColor NotchThemeSetting::cardBorder(bool selected) const {
    return selected ? accent() : SystemColors::withAlpha(Qt::white, 0.08);
}

double NotchThemeSetting::cardBorderWidth(bool selected) const {
    return selected ? 2 : 1;
}

QColor NotchThemeSetting::cardTitleColor(bool selected) const {
    return selected ? accent() : QColor(Qt::white);
}

QColor NotchThemeSetting::previewTextColor(const QString& raw) const {
    const NotchTheme theme = NotchTheme::resolve(raw);
    return theme == NotchTheme::Classic ? QColor(Qt::white) : tint(raw);
}

// Only Neon and Galaxy get a glow, their tint at 0.6 alpha; the other themes return PressLook as
// constructed.
PressLook NotchThemeSetting::previewIconLook(const QString& raw) const {
    PressLook look;
    const NotchTheme theme = NotchTheme::resolve(raw);
    if (theme == NotchTheme::Neon || theme == NotchTheme::Galaxy) {
        look.glowColor = SystemColors::withAlpha(tint(raw), 0.6);
        look.glowRadius = 3;
    }
    return look;
}
