/*
 * Feeds the ear bar from two shared objects and keeps just the cut-out's width itself: the command
 * lists come from the bridge's current actions, the swatch from the colour book. Their change
 * signals are passed on as this model's own, so bindings call the getters again. A press goes back
 * to the bridge by id.
 */
#include "companions/designers/DesignersEarBarModel.h"

#include "companions/common/CompanionActionList.h"
#include "companions/designers/ColorBook.h"
#include "companions/designers/PixelmatorBridge.h"
#include "core/EarWidth.h"

namespace {

const QStringList kLeft = {"px.arrange", "px.paint", "px.erase"};
const QStringList kRight = {"px.subject", "px.undo"};

}  // namespace

DesignersEarBarModel::DesignersEarBarModel(QObject* parent) : QObject(parent) {
    connect(&PixelmatorBridge::shared(), &CompanionBridge::runningChanged, this,
            &DesignersEarBarModel::actionsChanged);
    connect(&ColorBook::shared(), &ColorBook::changed, this, &DesignersEarBarModel::colorChanged);
}

void DesignersEarBarModel::setCutout(double cutout) {
    if (m_cutout == cutout) return;
    m_cutout = cutout;
    emit cutoutChanged();
}

double DesignersEarBarModel::earWidth() {
    return ::earWidth(NotchTab::Tab::Designers, false, false);
}

QVariantList DesignersEarBarModel::left() const {
    return toVariantList(actionsForIDs(kLeft, PixelmatorBridge::shared().actions()));
}

QVariantList DesignersEarBarModel::right() const {
    return toVariantList(actionsForIDs(kRight, PixelmatorBridge::shared().actions()));
}

QString DesignersEarBarModel::selectedHex() const {
    return ColorBook::shared().selected();
}

QColor DesignersEarBarModel::selectedColor() const {
    return ColorBook::color(selectedHex());
}

void DesignersEarBarModel::perform(const QString& id) {
    PixelmatorBridge& bridge = PixelmatorBridge::shared();
    // The id is looked up again in the actions of the moment, as a list drawn earlier may stem
    // from another editor; an empty result sends nothing.
    const auto picked = actionsForIDs({id}, bridge.actions());
    if (!picked.isEmpty()) bridge.perform(picked.front());
}

void DesignersEarBarModel::pick() {
    ColorBook::shared().pick();
}
