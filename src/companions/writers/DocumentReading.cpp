#include "companions/writers/DocumentReading.h"

namespace DocumentReading {

namespace {

using Attribute = AccessibilityReader::Attribute;

struct Limits {
    int depth;
    int nodes;
    int children;
};

// Status texts sit deep in a window; the tab strip of a web editor less so.
constexpr Limits kStatusWalk{15, 4000, 80};
constexpr Limits kTabWalk{11, 600, 30};
constexpr qsizetype kMaxStatusLength = 39;
// Paragraphs of a document on screen looked at for their part of a selection.
constexpr int kMaxParagraphs = 200;

// Menus and tool bars carry the same words as commands ("Word Count…"),
// never the counts themselves.
bool isSkipped(const std::optional<QString>& role) {
    static const QStringList skipped = {"menu bar", "menu", "popup menu", "tool bar"};
    return role && skipped.contains(*role);
}

QList<AccessibleObject> firstChildren(AccessibilityReader& reader, const AccessibleObject& object,
                                      int limit) {
    return reader.children(object, limit).value_or(QList<AccessibleObject>());
}

class StatusWalk {
public:
    explicit StatusWalk(AccessibilityReader& reader) : m_reader(reader) {}

    void visit(const AccessibleObject& object, int depth) {
        if (depth > kStatusWalk.depth || m_nodes >= kStatusWalk.nodes) return;
        if (m_counts.document && m_counts.selection) return;
        if (!m_visited.firstVisit(object)) return;
        ++m_nodes;
        if (isSkipped(m_reader.role(object))) return;
        for (const Attribute attribute :
             {Attribute::Title, Attribute::Value, Attribute::Description}) {
            const auto text = m_reader.text(object, attribute);
            if (!text || text->size() > kMaxStatusLength) continue;
            const auto counts = parseWordCounts(*text);
            if (!counts) continue;
            if (!m_counts.document) m_counts.document = counts->document;
            if (!m_counts.selection) m_counts.selection = counts->selection;
            return;
        }
        for (const AccessibleObject& child : firstChildren(m_reader, object, kStatusWalk.children))
            visit(child, depth + 1);
    }

    const WordCounts& counts() const { return m_counts; }

private:
    AccessibilityReader& m_reader;
    WordCounts m_counts;
    int m_nodes = 0;
    VisitedObjects m_visited;
};

// The active tab of a web editor's tab strip; its title replaces the
// window's, and the home tab has none.
struct TabSearch {
    int nodes = 0;
    VisitedObjects visited;
};

bool findActiveTab(AccessibilityReader& reader, const AccessibleObject& object, int depth,
                   TabSearch& search, QString& title) {
    if (depth > kTabWalk.depth || search.nodes >= kTabWalk.nodes ||
        !search.visited.firstVisit(object))
        return false;
    ++search.nodes;
    const auto classes = reader.classList(object);
    if (classes && classes->contains("tab-item") && classes->contains("active")) {
        for (const AccessibleObject& child : firstChildren(reader, object, kTabWalk.children)) {
            const auto value = reader.text(child, Attribute::Value);
            if (value && !value->isEmpty()) {
                title = *value;
                break;
            }
        }
        if (classes->contains("tab-home")) title.clear();
        return true;
    }
    for (const AccessibleObject& child : firstChildren(reader, object, kTabWalk.children))
        if (findActiveTab(reader, child, depth + 1, search, title)) return true;
    return false;
}

}  // namespace

std::optional<QString> documentTitle(AccessibilityReader& reader, const AccessibleObject& app) {
    const auto window = reader.focusedWindow(app);
    if (!window) return std::nullopt;
    QString title = reader.text(*window, Attribute::Title).value_or(QString());
    TabSearch search;
    findActiveTab(reader, *window, 0, search, title);
    return title;
}

std::optional<WordCounts> readCounts(AccessibilityReader& reader, const AccessibleObject& app) {
    const auto window = reader.focusedWindow(app);
    if (!window) return std::nullopt;
    StatusWalk walk(reader);
    walk.visit(*window, 0);
    WordCounts counts = walk.counts();
    counts.gaveUp = app.gaveUp();
    return counts;
}

std::optional<QString> readSelection(AccessibilityReader& reader, const AccessibleObject& app) {
    const auto focused = reader.focusedObject(app);
    if (!focused) return std::nullopt;
    QString selection = reader.selectedText(*focused).value_or(QString());
    // A word processor shows its document as the paragraphs on screen, each
    // holding its own part of a selection that spans several of them; the
    // focused one has only the part at the caret.
    const auto document = reader.parent(*focused);
    if (document && reader.role(*document) == u"document text") {
        QStringList parts;
        for (const AccessibleObject& paragraph : firstChildren(reader, *document, kMaxParagraphs)) {
            const auto part = reader.selectedText(paragraph);
            if (part && !part->isEmpty()) parts.append(*part);
        }
        if (!parts.isEmpty()) selection = parts.join(u'\n');
    }
    // Part of a selection is not the selection: what shows stays.
    if (app.gaveUp()) return std::nullopt;
    return selection.trimmed();
}

}  // namespace DocumentReading
