/*
 * Offers the assistant's actions as tiles and passes the selected text on when one is chosen. The
 * status line follows the bridge's last selection, while a run asks the bridge for a fresh capture
 * and continues in its callback.
 */
#include "companions/writers/WriterAIPanelModel.h"

#include <QPointer>

#include "companions/writers/WritersBridge.h"
#include "core/NotchState.h"
#include "core/PolishNoun.h"

namespace {

using Action = AssistantModel::Action;

struct Tile {
    Action action;
    const char* symbol;
    const char* title;
};

constexpr Tile kTiles[] = {
    {Action::Fix, "checkmark.seal", "Popraw"},
    {Action::Summarize, "text.append", "Streść"},
    {Action::Translate, "character.bubble", "Przetłumacz"},
    {Action::Explain, "lightbulb", "Wyjaśnij"},
};

}  // namespace

WriterAIPanelModel::WriterAIPanelModel(QObject* parent) : QObject(parent) {
    WritersBridge& bridge = WritersBridge::shared();
    connect(&bridge, &WritersBridge::lastSelectionChanged, this,
            &WriterAIPanelModel::statusChanged);
    // The result arrives later through the signal connected above; an unchanged selection sends
    // none, and status() already shows it.
    bridge.pollSelection();
}

QVariantList WriterAIPanelModel::actions() {
    QVariantList list;
    for (const Tile& tile : kTiles)
        list << QVariantMap{
            {"action", int(tile.action)}, {"symbol", tile.symbol}, {"title", tr(tile.title)}};
    return list;
}

QString WriterAIPanelModel::status() const {
    const QString selection = WritersBridge::shared().lastSelection();
    if (selection.isEmpty()) return tr("Nic nie jest zaznaczone");
    return tr("Zaznaczenie: %1").arg(polish::words.counted(textStats(selection).words));
}

void WriterAIPanelModel::run(int action, NotchState* state) {
    // The capture may finish long after this call. The pointer turns null if the state is
    // destroyed meanwhile, and then only the tab switch is left out.
    QPointer<NotchState> target(state);
    WritersBridge::shared().captureSelectionThen(
        [action, target](const QString& text) { sendToAssistant(text, Action(action), target); });
}

void WriterAIPanelModel::sendToAssistant(const QString& text, Action action, NotchState* state) {
    // The capture hands over an empty text when it reads nothing and no earlier selection is
    // known.
    if (text.isEmpty()) return;
    AssistantModel::shared().runAction(text, action);
    if (state) state->setTab(NotchTab::Tab::Ai);
}
