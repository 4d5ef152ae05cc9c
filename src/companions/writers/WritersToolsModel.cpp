/*
 * Chooses the tool bar's tools by the kind of document in front and remembers the chosen tool of
 * each kind in one settings string. Reading goes from that string through storedTools to
 * currentTool, which checks the choice against the kind's own list; store goes the other way and
 * rewrites the whole string. The mode and the counts come from the shared bridge, whose signals
 * refresh the bar and the badge.
 */
#include "companions/writers/WritersToolsModel.h"

#include "companions/common/WorkTimer.h"
#include "core/PolishNoun.h"
#include "core/Settings.h"

namespace {

using Tool = CompanionToolsModel::Tool;

// The first member is the name written to the settings and matched in currentTool, so renaming one
// makes a saved choice of it fall back to the kind's first tool.
constexpr Tool kCount{"count", "Licznik", "number"};
constexpr Tool kSession{"session", "Cel", "target"};
constexpr Tool kDictionary{"dictionary", "Słownik", "character.book.closed.fill"};
constexpr Tool kAi{"ai", "AI", "sparkles"};
constexpr Tool kStats{"stats", "Statystyki", "sum"};
constexpr Tool kFormulas{"formulas", "Formuły", "function"};
constexpr Tool kPercent{"percent", "VAT i %", "percent"};
constexpr Tool kTalk{"talk", "Wystąpienie", "timer"};
constexpr Tool kPdf{"pdf", "Narzędzia PDF", "doc.richtext"};
constexpr Tool kTime{"time", "Czas", "clock.badge.checkmark"};

// Order matters: the first entry is what currentTool falls back to, so no list may be empty.
constexpr Tool kDocs[] = {kCount, kSession, kDictionary, kAi, kTime};
constexpr Tool kSheets[] = {kStats, kFormulas, kPercent, kTime};
constexpr Tool kSlides[] = {kTalk, kCount, kAi, kTime};
constexpr Tool kPdfs[] = {kPdf, kCount, kAi, kTime};

}  // namespace

WritersToolsModel::WritersToolsModel(QObject* parent)
    : CompanionToolsModel(kDocs, Settings::writersTools, parent) {
    WritersBridge& bridge = WritersBridge::shared();
    connect(&bridge, &WritersBridge::modeChanged, this, &CompanionToolsModel::changed);
    connect(&bridge, &WritersBridge::modeChanged, this, &WritersToolsModel::wordBadgeChanged);
    connect(&bridge, &WritersBridge::countsChanged, this, &WritersToolsModel::wordBadgeChanged);
}

std::span<const CompanionToolsModel::Tool> WritersToolsModel::toolsForMode(
    WritersBridge::Mode mode) {
    switch (mode) {
        case WritersBridge::Mode::Sheets:
            return kSheets;
        case WritersBridge::Mode::Slides:
            return kSlides;
        case WritersBridge::Mode::Pdf:
            return kPdfs;
        case WritersBridge::Mode::Docs:
            break;
    }
    return kDocs;
}

QHash<QString, QString> WritersToolsModel::storedTools(const QString& text) {
    QHash<QString, QString> stored;
    for (const QString& piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(u'=', Qt::SkipEmptyParts);
        // Empty parts are dropped before the count: "docs=ai,sheets=,pdf" yields only docs -> ai,
        // as the other two pieces have one part each.
        if (parts.size() == 2) stored.insert(parts.at(0), parts.at(1));
    }
    return stored;
}

QString WritersToolsModel::currentTool(WritersBridge::Mode mode, const QString& text) {
    const std::span<const Tool> tools = toolsForMode(mode);
    // A kind without a pair gives an empty string, which matches no tool and so leads to the
    // fallback.
    const QString stored = storedTools(text).value(WritersBridge::rawName(mode));
    for (const Tool& tool : tools)
        if (stored == QLatin1String(tool.raw)) return stored;
    return QString::fromLatin1(tools.front().raw);
}

std::span<const CompanionToolsModel::Tool> WritersToolsModel::offered() const {
    return toolsForMode(WritersBridge::shared().mode());
}

QString WritersToolsModel::selected() const {
    return currentTool(WritersBridge::shared().mode(), Settings::writersTools.value());
}

void WritersToolsModel::store(const QString& raw) const {
    // Starts from the stored pairs so that the choices of the other kinds survive. The hash keeps
    // no order, so the pairs may change places in the string, which storedTools doesn't mind.
    QHash<QString, QString> stored = storedTools(Settings::writersTools.value());
    stored.insert(WritersBridge::rawName(WritersBridge::shared().mode()), raw);
    QStringList pairs;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        pairs.append(it.key() + u'=' + it.value());
    Settings::writersTools.set(pairs.join(u','));
}

QVariant WritersToolsModel::wordBadge() const {
    const WritersBridge& bridge = WritersBridge::shared();
    if (bridge.mode() != WritersBridge::Mode::Docs || !bridge.documentWords()) return {};
    return *bridge.documentWords();
}

QString WritersToolsModel::wordBadgeUnit() const {
    // Without a badge the null value converts to 0, so the noun is the one for zero.
    return polish::words.after(wordBadge().toLongLong());
}

WorkTimer* WritersToolsModel::workTimer() const {
    // The bridge owns the timer; callers only borrow the pointer.
    return &WritersBridge::shared().workTimer();
}
