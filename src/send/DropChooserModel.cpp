/*
 * Carries a drop from the notch to the shelf, the assistant or the send store, and sets the notch
 * state to match. Drops on a destination first mark the notch as choosing, then pass doneSteps()
 * along for the store to run when its question has ended.
 */
#include "send/DropChooserModel.h"

#include "assistant/AssistantModel.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "send/SendStore.h"
#include "send/TrayStore.h"
#include "widgets/NookWidget.h"
#include "widgets/WidgetStore.h"

DropChooserModel::DropChooserModel(QObject* parent) : QObject(parent) {}

void DropChooserModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    m_state = state;
    emit notchStateChanged();
}

void DropChooserModel::dropOnShelf(const QList<QUrl>& urls) {
    Settings::lastDropWidget.set("tray");
    if (m_state)
        m_state->setTab(WidgetStore::shared()
                            .tabContaining(NookWidget::Kind::Tray)
                            .value_or(NotchState::Tab::Tray));
    TrayStore::shared().add(urls);
}

void DropChooserModel::dropOnAssistant(const QList<QUrl>& urls) {
    // The first file decides: when it is not local, the whole drop is ignored.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    if (m_state) {
        m_state->setFileDrag(false);
        m_state->setTab(WidgetStore::shared()
                            .tabContaining(NookWidget::Kind::Assistant)
                            .value_or(NotchState::Tab::Ai));
    }
    AssistantModel::shared().loadFile(urls.first(), AssistantModel::Action::Summarize);
}

std::function<void()> DropChooserModel::doneSteps() {
    // Captures the guarded pointer and not the model, so the steps work after the model is gone
    // and do nothing once the state is.
    return [state = m_state] {
        if (!state) return;
        state->setSendChoosing(false);
        state->setFileDrag(false);
        if (const auto tab = WidgetStore::shared().tabContaining(NookWidget::Kind::Send))
            state->setTab(*tab);
    };
}

void DropChooserModel::dropOnDestination(const QList<QUrl>& urls, const QString& id) {
    // Set before the offer, which may run the done steps at once and so clear it again.
    if (m_state) m_state->setSendChoosing(true);
    SendStore::shared().offer(urls, QUuid::fromString(id), doneSteps());
}

void DropChooserModel::dropOnNewPlace(const QList<QUrl>& urls) {
    // The chooser stays until the store knows whether the files are folders.
    if (m_state) m_state->setSendChoosing(true);
    SendStore::shared().dropOnNewPlace(urls, doneSteps());
}
