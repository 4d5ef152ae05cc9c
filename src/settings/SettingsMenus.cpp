/*
 * Two menu models, for the interface language and the opening animation. Each reads the current
 * choice on demand and emits `changed` when its own settings key changes, so a choice made
 * elsewhere shows too. Choosing a language goes through InterfaceLanguage, which relaunches the
 * application; choosing an animation takes effect in the running one.
 */
#include "settings/SettingsMenus.h"

#include "core/OpenAnimation.h"
#include "core/Settings.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/InterfaceLanguage.h"

LanguageMenuModel::LanguageMenuModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::interfaceLanguages.is(key)) emit changed();
            });
}

// The stored code may be one the menu doesn't list. With "xx" stored, current() returns "xx" but
// no entry matches, so the label is the general one, as it is with no override.
QString LanguageMenuModel::label() const {
    const QString code = current();
    for (const InterfaceLanguage::Entry& entry : InterfaceLanguage::table())
        if (entry.code == code) return entry.name;
    return "Język";
}

QString LanguageMenuModel::current() const {
    return InterfaceLanguage::currentOverride().value_or(QString());
}

QVariantList LanguageMenuModel::entries() const {
    QVariantList list;
    for (const InterfaceLanguage::Entry& entry : InterfaceLanguage::table())
        list << QVariantMap{{"code", entry.code}, {"name", entry.name}};
    return list;
}

// A code outside the table, or the one already stored, is ignored there; otherwise the application
// relaunches, so callers shouldn't count on work after this call.
void LanguageMenuModel::choose(const QString& code) {
    InterfaceLanguage::choose(code);
}

void LanguageMenuModel::resetToSystem() {
    InterfaceLanguage::resetToSystem();
}

AnimationMenuModel::AnimationMenuModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::openAnimation.is(key)) emit changed();
            });
}

QString AnimationMenuModel::current() const {
    return OpenAnimation::current().rawName();
}

QString AnimationMenuModel::label() const {
    return OpenAnimation::current().title();
}

QVariantList AnimationMenuModel::animations() const {
    QVariantList list;
    for (const OpenAnimation& animation : OpenAnimation::allCases())
        list << QVariantMap{{"raw", animation.rawName()},
                            {"title", animation.title()},
                            {"symbol", animation.symbol()}};
    return list;
}

// An unknown name stores nothing and replays nothing. Choosing the current animation again still
// posts the notification.
void AnimationMenuModel::choose(const QString& raw) {
    const auto animation = OpenAnimation::fromRawName(raw);
    if (!animation) return;
    Settings::openAnimation.set(animation->rawName());
    // Posted after the setting is stored, so that an observer reading the current animation finds
    // the new choice.
    Platform::get<NotificationCenter>().post(replayAnimationNotification);
}
