/*
 * Fetches the front page's text from the bridge and passes its beginning to the assistant with the
 * chosen action. A tile's action goes out to the view as an int and comes back through run, which
 * casts it unchecked, so callers must pass a value from actions(). The text arrives in a callback;
 * a missing or empty one sets m_failed, from which failure() picks its message each time it is
 * read.
 */
#include "companions/browser/ReadPanelModel.h"

#include <QPointer>
#include <QTextBoundaryFinder>

#include "assistant/AssistantModel.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/writers/WriterAIPanelModel.h"
#include "core/NotchState.h"

namespace {

using Action = AssistantModel::Action;

struct Tile {
    Action action;
    const char* symbol;
    const char* title;
};

constexpr Tile kTiles[] = {
    {Action::Summarize, "text.append", "Streść"},
    {Action::Translate, "character.bubble", "Przetłumacz"},
    {Action::Explain, "lightbulb", "Wyjaśnij"},
};

}  // namespace

QVariantList ReadPanelModel::actions() {
    QVariantList list;
    for (const Tile& tile : kTiles)
        list << QVariantMap{
            {"action", int(tile.action)}, {"symbol", tile.symbol}, {"title", tr(tile.title)}};
    return list;
}

// Cuts at grapheme boundaries, so an emoji of several UTF-16 units counts once and is not split.
// With "abc", a count of 2 gives "ab", while 5 runs past the last boundary and gives the whole
// text.
QString ReadPanelModel::firstCharacters(const QString& text, qsizetype count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    while (seen < count) {
        if (finder.toNextBoundary() < 0) return text;
        ++seen;
    }
    return text.left(finder.position());
}

QString ReadPanelModel::failure() const {
    if (!m_failed) return {};
    // What the bridge found wrong with the read says more (a page too large).
    if (const QString problem = BrowserBridge::shared().problem(); !problem.isEmpty())
        return problem;
    // Chromium gives its pages' text to the DevTools link and to the
    // accessibility tree only when started for them.
    if (BrowserBridge::shared().browser() == BrowserBridge::Browser::Chrome)
        return tr(
            "Chromium: uruchom go ze zmienną ACCESSIBILITY_ENABLED=1 i z "
            "--force-renderer-accessibility albo włącz połączenie DevTools w ustawieniach");
    return tr("Nie udało się odczytać tekstu strony");
}

void ReadPanelModel::run(int action, NotchState* state) {
    setFailed(false);
    // The state may be destroyed before the text arrives; the guarded pointer is then null, not
    // dangling.
    QPointer<NotchState> target(state);
    BrowserBridge::shared().pageText(this, [this, action, target](std::optional<QString> text) {
        if (!text || text->isEmpty()) {
            setFailed(true);
            return;
        }
        WriterAIPanelModel::sendToAssistant(firstCharacters(*text, kMaxCharacters), Action(action),
                                            target);
    });
}

void ReadPanelModel::setFailed(bool failed) {
    if (m_failed == failed) return;
    m_failed = failed;
    emit failureChanged();
}
