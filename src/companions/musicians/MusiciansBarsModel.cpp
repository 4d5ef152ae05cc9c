/*
 * Feeds the musicians' bars with two things: command lists read from the shared bridge on demand,
 * and a short-term loudness copied from the shared meter. The constructor starts the meter and the
 * destructor stops it, so the calls stay paired for each model. The value's text and colour are
 * derived from the copy, and loudnessChanged tells views to reread them.
 */
#include "companions/musicians/MusiciansBarsModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/common/EarLUFS.h"
#include "companions/common/LoudnessMeter.h"
#include "companions/musicians/LogicBridge.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

MusiciansBarsModel::MusiciansBarsModel(QObject* parent) : QObject(parent) {
    LogicBridge& bridge = LogicBridge::shared();
    connect(&bridge, &LogicBridge::dawChanged, this, &MusiciansBarsModel::actionsChanged);
    connect(&bridge, &CompanionBridge::runningChanged, this, &MusiciansBarsModel::actionsChanged);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // A new target leaves the number alone but can change its colour.
                if (Settings::musiciansLufsTarget.is(key)) emit loudnessChanged();
            });
    LoudnessMeter& meter = LoudnessMeter::shared();
    connect(&meter, &LoudnessMeter::valuesChanged, this, [this, &meter] {
        // Signals that leave the short-term value unchanged are dropped here, which spares the
        // views a redraw.
        if (m_shortTerm == meter.shortTerm()) return;
        m_shortTerm = meter.shortTerm();
        emit loudnessChanged();
    });
    meter.start();
}

MusiciansBarsModel::~MusiciansBarsModel() {
    LoudnessMeter::shared().stop();
}

void MusiciansBarsModel::setCutout(double cutout) {
    if (m_cutout == cutout) return;
    m_cutout = cutout;
    emit cutoutChanged();
}

QVariantList MusiciansBarsModel::left() const {
    return toVariantList(LogicBridge::shared().earLeftActions());
}

QVariantList MusiciansBarsModel::right() const {
    return toVariantList(LogicBridge::shared().earRightActions());
}

QVariantList MusiciansBarsModel::mini() const {
    return toVariantList(LogicBridge::shared().miniActions());
}

QString MusiciansBarsModel::valueText() const {
    return EarLUFS::text(m_shortTerm);
}

QString MusiciansBarsModel::earText() const {
    // At or below the silence level a dash takes the number's place; valueText() makes no such
    // exception.
    return m_shortTerm > EarLUFS::silence ? EarLUFS::text(m_shortTerm) : QStringLiteral("– LUFS");
}

QColor MusiciansBarsModel::valueColor() const {
    return EarLUFS::valueColor(m_shortTerm, EarLUFS::musiciansTarget());
}

void MusiciansBarsModel::perform(const QString& id) {
    LogicBridge::shared().perform(id);
}
