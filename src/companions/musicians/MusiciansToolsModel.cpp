#include "companions/musicians/MusiciansToolsModel.h"

#include "companions/editors/WorkTimer.h"
#include "companions/musicians/LogicBridge.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

struct Tool {
    const char* raw;
    const char* title;
    const char* symbol;
};

constexpr Tool kTools[] = {
    {"loudness", "Głośność", "speaker.wave.3.fill"},
    {"tempo", "Tempo", "metronome.fill"},
    {"key", "Tonacja", "music.note"},
    {"tuner", "Stroik", "tuningfork"},
    {"time", "Czas", "clock.badge.checkmark"},
};

}  // namespace

MusiciansToolsModel::MusiciansToolsModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::musiciansTool.is(key)) emit changed();
            });
    connect(&LogicBridge::shared(), &LogicBridge::dawChanged, this,
            &MusiciansToolsModel::workTimerChanged);
}

QVariantList MusiciansToolsModel::tools() const {
    const QString stored = Settings::musiciansTool.value();
    QVariantList out;
    for (const Tool& tool : kTools)
        out << QVariantMap{{"raw", tool.raw},
                           {"title", tr(tool.title)},
                           {"symbol", tool.symbol},
                           {"selected", stored == QLatin1String(tool.raw)}};
    return out;
}

QString MusiciansToolsModel::shown() const {
    const QString stored = Settings::musiciansTool.value();
    for (const Tool& tool : kTools)
        if (stored == QLatin1String(tool.raw)) return stored;
    return QStringLiteral("loudness");
}

WorkTimer* MusiciansToolsModel::workTimer() const {
    return &LogicBridge::shared().workTimer();
}

void MusiciansToolsModel::choose(const QString& raw) {
    Settings::musiciansTool.set(raw);
}
