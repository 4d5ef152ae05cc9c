#include "views/NotchThemeSetting.h"

#include <QQmlEngine>
#include <QVariantMap>

#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "views/AppThemeCenter.h"

NotchThemeSetting& NotchThemeSetting::shared() {
    static auto* instance = new NotchThemeSetting;
    return *instance;
}

NotchThemeSetting* NotchThemeSetting::create(QQmlEngine*, QJSEngine*) {
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

NotchThemeSetting::NotchThemeSetting() : m_theme(NotchTheme::current()) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key != NotchTheme::settingsKey) return;
        const NotchTheme theme = NotchTheme::current();
        if (theme == m_theme) return;
        m_theme = theme;
        emit themeChanged();
    });
}

QVariantList NotchThemeSetting::cases() const {
    QVariantList out;
    for (const NotchTheme& t : NotchTheme::allCases())
        out << QVariantMap{{"raw", t.rawName()},
                           {"title", t.title()},
                           {"summary", t.summary()},
                           {"fontFamily", t.fontFamily()}};
    return out;
}

void NotchThemeSetting::choose(const QString& raw) {
    // Only the six raw names are ever stored.
    if (const auto theme = NotchTheme::fromRawName(raw))
        Platform::get<UserDefaults>().setValue(NotchTheme::settingsKey, theme->rawName());
}

QColor NotchThemeSetting::tint(const QString& raw) const {
    return NotchTheme::resolve(raw).tint(AppThemeCenter::accentColor());
}

QString NotchThemeSetting::fontFamily(const QString& raw) const {
    return NotchTheme::resolve(raw).fontFamily();
}
