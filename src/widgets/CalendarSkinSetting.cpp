/*
 * Gives the picker and the calendar views one live view of the stored skin name. Reads and writes
 * go straight to the setting and nothing is cached here, so a change reaches QML by one route: the
 * settings store reports a key, and the constructor's connection turns it into rawChanged.
 */
#include "widgets/CalendarSkinSetting.h"

#include <QQmlEngine>
#include <QVariantMap>

#include "calendar/CalendarSkin.h"
#include "core/Settings.h"
#include "core/SystemColors.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

CalendarSkinSetting& CalendarSkinSetting::shared() {
    return ServiceRegistry::get<CalendarSkinSetting>();
}

CalendarSkinSetting* CalendarSkinSetting::create(QQmlEngine*, QJSEngine*) {
    // QML would otherwise take over the object a singleton's create returns and delete it with the
    // engine, while ServiceRegistry still hands it out.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

CalendarSkinSetting::CalendarSkinSetting() {
    // The store reports changes of other keys too, so the key is checked first. setRaw emits
    // nothing itself and relies on this.
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::calendarSkin.is(key)) emit rawChanged();
            });
}

QString CalendarSkinSetting::raw() const {
    return Settings::calendarSkin.value();
}

void CalendarSkinSetting::setRaw(const QString& raw) {
    Settings::calendarSkin.set(raw);
}

QString CalendarSkinSetting::selected() const {
    // Goes through the skin and back, so an unknown stored name comes out as a real skin's name,
    // while raw() still returns the text as stored.
    return CalendarSkin::rawValue(CalendarSkin::fromStored(raw()));
}

QVariantList CalendarSkinSetting::cases() const {
    QVariantList out;
    for (CalendarSkin::Kind skin : CalendarSkin::allCases())
        out << QVariantMap{{"raw", CalendarSkin::rawValue(skin)},
                           {"label", CalendarSkin::displayName(skin)}};
    return out;
}

QDateTime CalendarSkinSetting::now() const {
    return Platform::get<Clock>().now();
}

QColor CalendarSkinSetting::tileFill(bool selected) const {
    return SystemColors::withAlpha(Qt::white, selected ? 0.10 : 0.04);
}

QColor CalendarSkinSetting::idleBorder() const {
    return SystemColors::withAlpha(Qt::white, 0.08);
}

double CalendarSkinSetting::tileBorderWidth(bool selected) const {
    return selected ? 2 : 1;
}

QColor CalendarSkinSetting::idleCaption() const {
    return SystemColors::withAlpha(Qt::white, 0.85);
}
