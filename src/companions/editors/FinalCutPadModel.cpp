/*
 * Shows one page of the shared bridge's commands at a time and performs the one that is pressed.
 * The page index is the only state kept here; titles, commands and editor state are read from the
 * bridge at each call.
 */
#include "companions/editors/FinalCutPadModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/editors/FinalCutBridge.h"

FinalCutPadModel::FinalCutPadModel(QObject* parent) : QObject(parent) {
    FinalCutBridge& bridge = FinalCutBridge::shared();
    // The shortcuts follow the editor in use, so the commands are announced too; the installed
    // property listens to that same signal.
    connect(&bridge, &CompanionBridge::runningChanged, this, [this] {
        emit runningChanged();
        emit actionsChanged();
    });
    connect(&bridge, &CompanionBridge::keyNoticeChanged, this, &FinalCutPadModel::keyNoticeChanged);
}

void FinalCutPadModel::choosePage(int page) {
    // With three titles, pages 0 to 2 are accepted; 3, -1 or the current page change nothing and
    // emit nothing.
    if (page == m_page || page < 0 || page >= pageCount()) return;
    m_page = page;
    emit pageChanged();
    emit actionsChanged();
}

int FinalCutPadModel::pageCount() {
    return int(FinalCutBridge::pageTitles().size());
}

QString FinalCutPadModel::pageTitle() const {
    return FinalCutBridge::pageTitles().value(m_page);
}

QVariantList FinalCutPadModel::actions() const {
    return toVariantList(FinalCutBridge::shared().actions().value(m_page));
}

bool FinalCutPadModel::running() const {
    return FinalCutBridge::shared().running();
}

bool FinalCutPadModel::installed() const {
    return FinalCutBridge::shared().isInstalled();
}

QString FinalCutPadModel::keyNotice() const {
    return FinalCutBridge::shared().keyNotice();
}

void FinalCutPadModel::perform(const QString& id) {
    FinalCutBridge& bridge = FinalCutBridge::shared();
    // Searches the current page only, so an id from another page does nothing.
    for (const CompanionAction& action : bridge.actions().value(m_page))
        if (action.id == id) bridge.perform(action);
}
