/*
 * Lists the ignored audio applications and sums them up by name, asking for the list at each read
 * and announcing a change when its settings key changes.
 */
#include "settings/HiddenPlayerAppsModel.h"

#include "core/Settings.h"
#include "media/AudioApps.h"
#include "platform/ApplicationDirectory.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

HiddenPlayerAppsModel::HiddenPlayerAppsModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::ignoredAudioApps.is(key)) emit changed();
            });
}

QStringList HiddenPlayerAppsModel::ids() const {
    return AudioApps::ignored();
}

QString HiddenPlayerAppsModel::summary() const {
    QStringList names;
    for (const QString& id : ids()) {
        const auto app = Platform::get<ApplicationDirectory>().application(id);
        // An application the directory doesn't know, or one without a name, is shown by its id, so
        // each hidden one stays visible in the summary.
        names << (app && !app->name.isEmpty() ? app->name : id);
    }
    return names.isEmpty() ? QStringLiteral("Żadna aplikacja nie jest ukryta.") : names.join(", ");
}

void HiddenPlayerAppsModel::clear() {
    AudioApps::clearIgnored();
}
