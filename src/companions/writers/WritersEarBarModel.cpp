/*
 * Turns the state of the shared writers' bridge into what the ear bar shows. Apart from the
 * cut-out's width nothing is kept here: each getter asks the bridge again, and the bridge's
 * signals are passed on as this model's own, so that QML bindings know when to read anew.
 */
#include "companions/writers/WritersEarBarModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/writers/WritersBridge.h"
#include "core/EarWidth.h"

namespace {

using Mode = WritersBridge::Mode;

bool wide(Mode mode) {
    return mode == Mode::Docs || mode == Mode::Slides;
}

std::pair<QList<CompanionAction>, QList<CompanionAction>> sides() {
    const WritersBridge& bridge = WritersBridge::shared();
    const auto [first, second] = bridge.earActions(bridge.mode());
    return splitInTwoRows(first, second, wide(bridge.mode()));
}

// The words the ear shows, and whether they are the selection's.
std::optional<std::pair<qint64, bool>> earWords() {
    const WritersBridge& bridge = WritersBridge::shared();
    if (const auto words = bridge.selectionWords()) return std::pair{*words, true};
    // Statistics stand in for a missing selection count only when they came from a selection. With
    // 12 words in the statistics and 900 in the document, the ear shows 12 for a selection, but
    // 900 for a clipboard text.
    if (bridge.stats() && bridge.statsSource() == WritersBridge::StatsSource::Selection)
        return std::pair{qint64(bridge.stats()->words), true};
    if (const auto words = bridge.documentWords()) return std::pair{*words, false};
    return std::nullopt;
}

}  // namespace

WritersEarBarModel::WritersEarBarModel(QObject* parent) : QObject(parent) {
    WritersBridge& bridge = WritersBridge::shared();
    connect(&bridge, &WritersBridge::modeChanged, this, &WritersEarBarModel::modeChanged);
    connect(&bridge, &CompanionBridge::runningChanged, this, &WritersEarBarModel::modeChanged);
    connect(&bridge, &WritersBridge::countsChanged, this, &WritersEarBarModel::wordsChanged);
    // Needed beside countsChanged, since the statistics alone can supply the number shown.
    connect(&bridge, &WritersBridge::statsChanged, this, &WritersEarBarModel::wordsChanged);
}

void WritersEarBarModel::setCutout(double cutout) {
    if (m_cutout == cutout) return;
    m_cutout = cutout;
    emit cutoutChanged();
}

double WritersEarBarModel::earWidth() {
    // The leading :: reaches the free function; without it the name would resolve to this method,
    // which takes no arguments.
    return ::earWidth(NotchTab::Tab::Writers, wide(WritersBridge::shared().mode()), false);
}

QVariantList WritersEarBarModel::left() const {
    return toVariantList(sides().first);
}

QVariantList WritersEarBarModel::right() const {
    return toVariantList(sides().second);
}

QString WritersEarBarModel::trailing() const {
    switch (WritersBridge::shared().mode()) {
        case Mode::Docs:
            return "words";
        case Mode::Slides:
            return "talk";
        case Mode::Sheets:
        case Mode::Pdf:
            break;
    }
    return {};
}

QString WritersEarBarModel::wordsText() const {
    const auto words = earWords();
    // Tests whether a count is known, not its value: a known count of zero shows "0", not the
    // dash.
    return words ? QString::number(words->first) : QStringLiteral("–");
}

QString WritersEarBarModel::wordsSource() const {
    const auto words = earWords();
    if (!words) return {};
    return words->second ? "selection" : "document";
}

QString WritersEarBarModel::wordsTip() const {
    const auto words = earWords();
    if (!words) return {};
    return words->second ? tr("Słowa w zaznaczeniu") : tr("Słowa w całym dokumencie");
}

void WritersEarBarModel::perform(const QString& id) {
    WritersBridge::shared().performCommand(id);
}
