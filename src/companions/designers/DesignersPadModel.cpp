/*
 * Shows one page of the bridge's commands, with the page held in a setting and not in a field.
 * Choosing a page writes the setting, and the change signal of the defaults then makes bindings
 * read page, title and commands again.
 */
#include "companions/designers/DesignersPadModel.h"

#include <algorithm>

#include "companions/common/CompanionActionList.h"
#include "companions/designers/PixelmatorBridge.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

DesignersPadModel::DesignersPadModel(QObject* parent) : QObject(parent) {
    PixelmatorBridge& bridge = PixelmatorBridge::shared();
    connect(&bridge, &CompanionBridge::runningChanged, this, [this] {
        emit runningChanged();
        // The commands depend on the current editor, so they are announced along with the running
        // state.
        emit actionsChanged();
    });
    connect(&bridge, &CompanionBridge::keyNoticeChanged, this,
            &DesignersPadModel::keyNoticeChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (!Settings::designersPadPage.is(key)) return;
                emit pageChanged();
                emit actionsChanged();
            });
}

int DesignersPadModel::page() const {
    // Clamped in 64 bits before narrowing, so a huge stored value cannot wrap: with three pages, 7
    // shows page 2 and −1 shows page 0.
    return int(std::clamp<qint64>(Settings::designersPadPage.value(), 0, pageCount() - 1));
}

int DesignersPadModel::pageCount() {
    return int(PixelmatorBridge::pageTitles().size());
}

QString DesignersPadModel::pageTitle() const {
    return PixelmatorBridge::pageTitles().value(page());
}

QVariantList DesignersPadModel::actions() const {
    return toVariantList(PixelmatorBridge::shared().actions().value(page()));
}

bool DesignersPadModel::running() const {
    return PixelmatorBridge::shared().running();
}

QString DesignersPadModel::keyNotice() const {
    return PixelmatorBridge::shared().keyNotice();
}

void DesignersPadModel::choosePage(int page) {
    if (page >= 0 && page < pageCount()) Settings::designersPadPage.set(page);
}

void DesignersPadModel::perform(const QString& id) {
    PixelmatorBridge& bridge = PixelmatorBridge::shared();
    // Just the shown page is searched; an id from another page does nothing.
    for (const CompanionAction& action : bridge.actions().value(page()))
        if (action.id == id) bridge.perform(action);
}
