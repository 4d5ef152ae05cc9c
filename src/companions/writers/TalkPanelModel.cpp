/*
 * Extends the shared talk time with what the tool's panel needs: the choice of minutes, an
 * estimate for the copied text and access to the prompter tab. Changes to the planned minutes are
 * announced by the base class, so the constructor here watches only the two tab settings.
 */
#include "companions/writers/TalkPanelModel.h"

#include "companions/writers/OfficeClipboard.h"
#include "companions/writers/TalkTimer.h"
#include "companions/writers/TextStats.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

constexpr qint64 kChoices[] = {5, 10, 15, 20, 30};

}  // namespace

TalkPanelModel::TalkPanelModel(QObject* parent) : TalkTimeModel(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::hiddenTabs.is(key) || Settings::tabOrder.is(key))
                    emit prompterShownChanged();
            });
}

// A planned length outside the choices leaves none selected.
QVariantList TalkPanelModel::choices() {
    const qint64 planned = Settings::officeTalkMinutes.value();
    QVariantList list;
    for (const qint64 minutes : kChoices)
        list << QVariantMap{{"minutes", minutes}, {"selected", minutes == planned}};
    return list;
}

// Worked out from the settings at each read, so it needs both the hidden tabs and the tab order,
// the two keys the constructor listens for.
bool TalkPanelModel::prompterShown() {
    return NotchState::visibleTabs(Settings::hiddenTabs.value(), Settings::tabOrder.value())
        .contains(NotchTab::Tab::Prompter);
}

void TalkPanelModel::chooseMinutes(qint64 minutes) {
    Settings::officeTalkMinutes.set(minutes);
}

// The estimate is a snapshot: later changes of the clipboard do not alter it until this is called
// again. A clipboard without text is counted as an empty one.
void TalkPanelModel::countClipboard() {
    m_speech = speechEstimate(textStats(OfficeClipboard::text().value_or(QString())).words);
    emit speechChanged();
}

// A null state is ignored. Whether the tab is visible is not checked here; the caller has
// prompterShown for that.
void TalkPanelModel::openPrompter(NotchState* state) {
    if (state) state->setTab(NotchTab::Tab::Prompter);
}
