#include "settings/SettingsMenus.h"

#include "core/Settings.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "views/OpenAnimation.h"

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

void AnimationMenuModel::choose(const QString& raw) {
    const auto animation = OpenAnimation::fromRawName(raw);
    if (!animation) return;
    Settings::openAnimation.set(animation->rawName());
    Platform::get<NotificationCenter>().post(replayAnimationNotification);
}
