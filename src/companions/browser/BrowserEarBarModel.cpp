/*
 * Supplies the shortcut keys shown on either side of the cut-out. The cut-out's width is the only
 * state held here: each read of a side asks the shared bridge for its browser and page site again
 * and splits the result. The signals connected in the constructor are therefore what tells a view
 * to read afresh.
 */
#include "companions/browser/BrowserEarBarModel.h"

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/BrowserPadModel.h"
#include "companions/browser/BrowserShortcuts.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/browser/ReactionRowModel.h"
#include "core/EarWidth.h"

namespace {

std::pair<QList<CompanionAction>, QList<CompanionAction>> sides() {
    const BrowserBridge& bridge = BrowserBridge::shared();
    const auto [first, second] =
        BrowserShortcuts::earBarActions(bridge.browser(), bridge.pageSite());
    return splitInTwoRows(first, second, false);
}

}  // namespace

BrowserEarBarModel::BrowserEarBarModel(QObject* parent) : QObject(parent) {
    BrowserBridge& bridge = BrowserBridge::shared();
    connect(&bridge, &BrowserBridge::pageChanged, this, &BrowserEarBarModel::changed);
    connect(&bridge, &BrowserBridge::browserChanged, this, &BrowserEarBarModel::changed);
    // The ears widen while the reactions show.
    connect(&FacebookReactions::shared(), &FacebookReactions::openChanged, this,
            &BrowserEarBarModel::changed);
}

void BrowserEarBarModel::setCutout(double cutout) {
    // An unchanged width stays silent. The gap hangs on the same signal: a cut-out of 180 gives a
    // gap of 200.
    if (m_cutout == cutout) return;
    m_cutout = cutout;
    emit cutoutChanged();
}

double BrowserEarBarModel::earWidth() {
    // Open reactions count only on a Facebook page, so a row still open does not widen the ears on
    // another site.
    const bool reactions = FacebookReactions::shared().open() &&
                           BrowserBridge::shared().pageSite() == BrowserBridge::Site::Facebook;
    // The leading :: is needed, as the plain name would find this method instead of the free
    // function.
    return ::earWidth(NotchTab::Tab::Browser, false, reactions);
}

QVariantList BrowserEarBarModel::left() const {
    return BrowserPadModel::keys(sides().first);
}

QVariantList BrowserEarBarModel::right() const {
    return BrowserPadModel::keys(sides().second);
}

void BrowserEarBarModel::perform(const QString& id) {
    ReactionRowModel::press(id);
}
