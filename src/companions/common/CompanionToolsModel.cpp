/*
 * Offers a tab's tools to the views and keeps the choice in a setting. Both properties are
 * computed on each read through the virtual hooks, so a subclass can change the offer or the
 * stored name.
 */
#include "companions/common/CompanionToolsModel.h"

#include "platform/Platform.h"
#include "platform/UserDefaults.h"

// The tool list and the setting are referred to, not copied, so both must outlive the model.
CompanionToolsModel::CompanionToolsModel(std::span<const Tool> tools,
                                         const Setting<QString>& chosen, QObject* parent)
    : QObject(parent), m_tools(tools), m_chosen(chosen) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (m_chosen.is(key)) emit changed();
            });
}

QVariantList CompanionToolsModel::tools() const {
    const QString stored = selected();
    QVariantList out;
    for (const Tool& tool : offered())
        out << QVariantMap{{"raw", tool.raw},
                           {"title", titleOf(tool.title)},
                           {"symbol", tool.symbol},
                           {"selected", stored == QLatin1String(tool.raw)}};
    return out;
}

QString CompanionToolsModel::shown() const {
    const QString stored = selected();
    for (const Tool& tool : offered())
        if (stored == QLatin1String(tool.raw)) return stored;
    // The default fallback takes the first tool on offer, so that list must not be empty.
    return fallback();
}

void CompanionToolsModel::choose(const QString& raw) {
    // No signal is sent from here; changed follows when UserDefaults reports the setting's key.
    store(raw);
}
