/*
 * Presents one page of the bridge's commands without state of its own: the page number lives in
 * the settings, and the rest is read from the shared bridge on each call. The constructor passes
 * bridge and settings signals on as the model's own, and commands return to the bridge by id.
 */
#include "companions/musicians/LogicPadModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/musicians/LogicBridge.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

LogicPadModel::LogicPadModel(QObject* parent) : QObject(parent) {
    LogicBridge& bridge = LogicBridge::shared();
    connect(&bridge, &LogicBridge::dawChanged, this, &LogicPadModel::actionsChanged);
    connect(&bridge, &CompanionBridge::runningChanged, this, [this] {
        emit runningChanged();
        // A workstation that starts or quits can change which shortcuts pages() picks, so the
        // actions are reread too.
        emit actionsChanged();
    });
    connect(&bridge, &CompanionBridge::keyNoticeChanged, this, &LogicPadModel::keyNoticeChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (!Settings::musiciansPadPage.is(key)) return;
                emit pageChanged();
                emit actionsChanged();
            });
}

int LogicPadModel::page() const {
    const qint64 stored = Settings::musiciansPadPage.value();
    // Clamped before narrowing to int: with three pages, 7 gives 2 and -1 gives 0.
    return int(std::clamp<qint64>(stored, 0, pageCount() - 1));
}

QString LogicPadModel::pageTitle() const {
    return LogicBridge::shared().pageTitles().value(page());
}

QVariantList LogicPadModel::actions() const {
    return toVariantList(LogicBridge::shared().pages().value(page()));
}

bool LogicPadModel::running() const {
    return LogicBridge::shared().running();
}

QString LogicPadModel::keyNotice() const {
    return LogicBridge::shared().keyNotice();
}

void LogicPadModel::choosePage(int page) {
    Settings::musiciansPadPage.set(page);
}

void LogicPadModel::perform(const QString& id) {
    LogicBridge::shared().perform(id);
}
