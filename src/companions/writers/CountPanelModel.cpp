/*
 * Every getter reads WritersBridge at the moment it is asked and keeps no copy, so what is shown
 * cannot lag behind the bridge. The bridge's two signals are both passed on as the one changed
 * signal, which makes QML read all the properties again. The count and refresh methods return
 * nothing: they only set the bridge to work, and the new values arrive through those signals.
 */
#include "companions/writers/CountPanelModel.h"

#include <algorithm>

#include "companions/writers/WritersBridge.h"
#include "core/PolishNoun.h"

namespace {

constexpr double kReadingWordsPerMinute = 200;

struct Limit {
    const char* name;
    int limit;
};

// In the order of the rows shown. A limit is a divisor in limits(), so it must not be 0.
constexpr Limit kLimits[] = {{"X", 280}, {"SMS", 160}, {"Meta", 160}, {"Instagram", 2200}};

// Without statistics the getters work on a default TextStats; only hasStats() tells that apart
// from a counted text.
TextStats shownStats() {
    return WritersBridge::shared().stats().value_or(TextStats{});
}

}  // namespace

CountPanelModel::CountPanelModel(QObject* parent) : QObject(parent) {
    WritersBridge& bridge = WritersBridge::shared();
    connect(&bridge, &WritersBridge::statsChanged, this, &CountPanelModel::changed);
    connect(&bridge, &WritersBridge::countsChanged, this, &CountPanelModel::changed);
    // After the connections, so that a change signalled during the polls is passed on too.
    refresh();
}

QString CountPanelModel::title() const {
    switch (WritersBridge::shared().statsSource()) {
        case WritersBridge::StatsSource::Selection:
            return tr("Zaznaczenie");
        case WritersBridge::StatsSource::Clipboard:
            return tr("Schowek");
        case WritersBridge::StatsSource::None:
            break;
    }
    return tr("Licznik słów");
}

bool CountPanelModel::hasStats() const {
    return WritersBridge::shared().stats().has_value();
}

QString CountPanelModel::selectionLine() const {
    const auto words = WritersBridge::shared().selectionWords();
    return words ? tr("Zaznaczenie: %1").arg(polish::words.counted(*words)) : QString();
}

QString CountPanelModel::documentLine() const {
    const WritersBridge& bridge = WritersBridge::shared();
    if (const auto words = bridge.documentWords())
        return tr("Cały dokument: %1").arg(polish::words.counted(*words));
    // Its status bar may well show a count the read did not reach.
    if (bridge.countsGaveUp()) return tr("Cały dokument: nie odczytano, okno jest zbyt duże");
    return {};
}

int CountPanelModel::words() const {
    return shownStats().words;
}

QString CountPanelModel::wordsUnit() const {
    return polish::words.after(words());
}

QVariantList CountPanelModel::cells() const {
    const TextStats stats = shownStats();
    return {QVariantMap{{"caption", tr("Znaki")}, {"value", stats.characters}},
            QVariantMap{{"caption", tr("Bez spacji")}, {"value", stats.charactersNoSpaces}},
            QVariantMap{{"caption", tr("Zdania")}, {"value", stats.sentences}},
            QVariantMap{{"caption", tr("Akapity")}, {"value", stats.paragraphs}}};
}

QString CountPanelModel::readingTime() const {
    // 500 words give 2.5. Fewer than 20 words, or none, would give less than a tenth of a minute
    // and are shown as 0.1.
    const double minutes = std::max(0.1, shownStats().words / kReadingWordsPerMinute);
    return tr("Czytanie: ok. %1 min").arg(QString::asprintf("%.1f", minutes));
}

QVariantList CountPanelModel::limits() const {
    const int count = shownStats().characters;
    QVariantList rows;
    // 140 characters against 280 give a fraction of 0.5; 300 give 1.0, capped so that a bar stays
    // within its track, and "over". Exactly 280 is not over yet. The cast to double keeps the
    // division from being a whole-number one.
    for (const Limit& limit : kLimits)
        rows << QVariantMap{{"name", limit.name},
                            {"text", QString("%1/%2").arg(count).arg(limit.limit)},
                            {"fraction", std::min(double(count) / limit.limit, 1.0)},
                            {"over", count > limit.limit}};
    return rows;
}

void CountPanelModel::countSelection() {
    WritersBridge::shared().captureSelection();
}

void CountPanelModel::countClipboard() {
    WritersBridge::shared().useClipboard();
}

void CountPanelModel::refresh() {
    WritersBridge::shared().pollDocument();
    WritersBridge::shared().pollSelection();
}
