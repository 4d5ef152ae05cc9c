/*
 * Feeds the editors' ear bar: buttons looked up by id in the shared bridge's action table, and a
 * loudness read-out copied from the shared meter. A change of the bridge's running state has the
 * buttons read again; a new meter value or a changed target setting does the same for the text and
 * colour. The model starts the meter when built and stops it when destroyed.
 */
#include "companions/editors/EditorsEarBarModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/common/EarLUFS.h"
#include "companions/common/LoudnessMeter.h"
#include "companions/editors/FinalCutBridge.h"
#include "core/EarWidth.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

const QStringList kLeft = {"play", "blade", "cut"};
const QStringList kRight = {"marker", "undo"};

}  // namespace

EditorsEarBarModel::EditorsEarBarModel(QObject* parent) : QObject(parent) {
    FinalCutBridge& bridge = FinalCutBridge::shared();
    // The editor in use decides the shortcuts shown.
    connect(&bridge, &CompanionBridge::runningChanged, this, &EditorsEarBarModel::actionsChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // The loudness itself is unchanged here, but its colour is judged against the
                // target and must be read again.
                if (Settings::editorsLufsTarget.is(key)) emit loudnessChanged();
            });
    // The read-out follows the shared meter while the bar is on screen.
    LoudnessMeter& meter = LoudnessMeter::shared();
    connect(&meter, &LoudnessMeter::valuesChanged, this,
            [this, &meter] { setShortTerm(meter.shortTerm()); });
    // Paired with the stop() in the destructor; until the first value arrives the read-out keeps
    // its initial -70.
    meter.start();
}

EditorsEarBarModel::~EditorsEarBarModel() {
    LoudnessMeter::shared().stop();
}

void EditorsEarBarModel::setCutout(double cutout) {
    if (m_cutout == cutout) return;
    m_cutout = cutout;
    emit cutoutChanged();
}

double EditorsEarBarModel::earWidth() {
    return ::earWidth(NotchTab::Tab::Editors, false, false);
}

QVariantList EditorsEarBarModel::left() const {
    return toVariantList(actionsForIDs(kLeft, FinalCutBridge::shared().actions()));
}

QVariantList EditorsEarBarModel::right() const {
    return toVariantList(actionsForIDs(kRight, FinalCutBridge::shared().actions()));
}

void EditorsEarBarModel::setShortTerm(double lufs) {
    if (m_shortTerm == lufs) return;
    m_shortTerm = lufs;
    emit loudnessChanged();
}

QString EditorsEarBarModel::lufsText() const {
    return EarLUFS::text(m_shortTerm);
}

QColor EditorsEarBarModel::lufsColor() const {
    return EarLUFS::valueColor(m_shortTerm, EarLUFS::editorsTarget());
}

void EditorsEarBarModel::perform(const QString& id) {
    FinalCutBridge& bridge = FinalCutBridge::shared();
    // Looked up anew at each call, so an id the current table lacks does nothing.
    const auto picked = actionsForIDs({id}, bridge.actions());
    if (!picked.isEmpty()) bridge.perform(picked.front());
}
