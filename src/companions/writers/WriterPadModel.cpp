/*
 * Presents the bridge's command groups as pages for QML and holds no state of its own: each getter
 * asks the bridge or the settings again. One signal covers all the properties, so a change of any
 * source makes the view read them all afresh.
 */
#include "companions/writers/WriterPadModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/writers/WritersBridge.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

QList<WritersBridge::CommandGroup> groups() {
    const WritersBridge& bridge = WritersBridge::shared();
    return bridge.commandGroups(bridge.mode());
}

}  // namespace

WriterPadModel::WriterPadModel(QObject* parent) : QObject(parent) {
    WritersBridge& bridge = WritersBridge::shared();
    connect(&bridge, &WritersBridge::modeChanged, this, &WriterPadModel::changed);
    connect(&bridge, &WritersBridge::appNameChanged, this, &WriterPadModel::changed);
    connect(&bridge, &CompanionBridge::runningChanged, this, &WriterPadModel::changed);
    connect(&bridge, &CompanionBridge::keyNoticeChanged, this, &WriterPadModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // choosePage only writes the setting; the view learns of the new page here. Other
                // keys are ignored.
                if (Settings::writersPadPage.is(key)) emit changed();
            });
}

int WriterPadModel::page() const {
    // A stored 5 gives 1 where there are two pages and 0 where there is one. The clamp needs at
    // least one group for every mode, or its upper bound would fall below 0.
    return int(std::clamp<qint64>(Settings::writersPadPage.value(), 0, pageCount() - 1));
}

int WriterPadModel::pageCount() const {
    return int(groups().size());
}

QString WriterPadModel::pageTitle() const {
    return groups().value(page()).title;
}

QVariantList WriterPadModel::actions() const {
    return toVariantList(groups().value(page()).actions);
}

bool WriterPadModel::running() const {
    return WritersBridge::shared().running();
}

QString WriterPadModel::appName() const {
    return WritersBridge::shared().appName();
}

QString WriterPadModel::keyNotice() const {
    return WritersBridge::shared().keyNotice();
}

// Stored as given; page() limits it when it is read.
void WriterPadModel::choosePage(int page) {
    Settings::writersPadPage.set(page);
}

void WriterPadModel::perform(const QString& id) {
    WritersBridge::shared().performCommand(id);
}
