#include "companions/editors/EditorsToolsModel.h"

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
    {"exports", "Eksport", "film.stack"},
    {"timecode", "Timecode", "timer"},
    {"frame", "Kadr", "rectangle.portrait.on.rectangle.portrait"},
    {"drives", "Dyski", "internaldrive.fill"},
    {"time", "Czas", "clock.badge.checkmark"},
};

}  // namespace

EditorsToolsModel::EditorsToolsModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::editorsTool.is(key)) emit changed();
            });
}

QVariantList EditorsToolsModel::tools() const {
    const QString stored = Settings::editorsTool.value();
    QVariantList out;
    for (const Tool& tool : kTools)
        out << QVariantMap{{"raw", tool.raw},
                           {"title", QString::fromUtf8(tool.title)},
                           {"symbol", tool.symbol},
                           {"selected", stored == QLatin1String(tool.raw)}};
    return out;
}

QString EditorsToolsModel::shown() const {
    const QString stored = Settings::editorsTool.value();
    for (const Tool& tool : kTools)
        if (stored == QLatin1String(tool.raw)) return stored;
    return QStringLiteral("loudness");
}

void EditorsToolsModel::choose(const QString& raw) {
    Settings::editorsTool.set(raw);
}
