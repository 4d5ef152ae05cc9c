/*
 * Presents the browser's shortcuts as pages of keys, one page for each group that BrowserShortcuts
 * gives for the bridge's browser and site. The groups are fetched anew on every read, while the
 * chosen page number lives in Settings rather than in the model. Signals from the bridge and from
 * the stored setting are joined into one changed signal, on which a view reads everything again.
 */
#include "companions/browser/BrowserPadModel.h"

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/BrowserShortcuts.h"
#include "companions/browser/ReactionRowModel.h"
#include "companions/common/CompanionActionList.h"
#include "core/AppTheme.h"
#include "core/Settings.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

QList<BrowserShortcuts::Group> groups() {
    const BrowserBridge& bridge = BrowserBridge::shared();
    return BrowserShortcuts::padGroups(bridge.browser(), bridge.pageSite());
}

}  // namespace

BrowserPadModel::BrowserPadModel(QObject* parent)
    : QObject(parent), m_site(BrowserBridge::shared().pageSite()) {
    BrowserBridge& bridge = BrowserBridge::shared();
    connect(&bridge, &BrowserBridge::pageChanged, this, [this] {
        const SiteKind site = BrowserBridge::shared().pageSite();
        // The exchange compares and remembers in one step: moving within a site keeps the chosen
        // page, while another site starts at the first. The reset comes before the signal, so that
        // readers already find page 0.
        if (site != std::exchange(m_site, site)) Settings::browserPadPage.set(0);
        emit changed();
    });
    connect(&bridge, &BrowserBridge::browserChanged, this, &BrowserPadModel::changed);
    connect(&bridge, &BrowserBridge::appNameChanged, this, &BrowserPadModel::changed);
    connect(&bridge, &CompanionBridge::runningChanged, this, &BrowserPadModel::changed);
    connect(&bridge, &CompanionBridge::keyNoticeChanged, this, &BrowserPadModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // The signal carries the key that changed; other settings do not concern the pad.
                if (Settings::browserPadPage.is(key)) emit changed();
            });
}

QVariantList BrowserPadModel::keys(const QList<CompanionAction>& actions) {
    QVariantList list = toVariantList(actions);
    for (QVariant& item : list) {
        // This is a copy, so the altered map has to be assigned back to the item below.
        QVariantMap key = item.toMap();
        const AppTheme::PressedLook look =
            AppTheme::pressedSocialLook(key.value("id").toString(), key.value("icon").toString());
        key.insert("icon", look.symbol);
        key.insert("symbolColor", look.color);
        item = key;
    }
    return list;
}

int BrowserPadModel::page() const {
    // The stored number can exceed the groups of the present site, so it is clamped on reading and
    // left as stored. With 3 groups, 7 gives 2 and -1 gives 0.
    return int(std::clamp<qint64>(Settings::browserPadPage.value(), 0, pageCount() - 1));
}

int BrowserPadModel::pageCount() const {
    return int(groups().size());
}

QString BrowserPadModel::pageTitle() const {
    return groups().value(page()).title;
}

QVariantList BrowserPadModel::actions() const {
    return keys(groups().value(page()).actions);
}

bool BrowserPadModel::running() const {
    return BrowserBridge::shared().running();
}

QString BrowserPadModel::appName() const {
    return BrowserBridge::shared().appName();
}

QString BrowserPadModel::shortAppName() const {
    return BrowserBridge::shared().shortAppName();
}

QString BrowserPadModel::keyNotice() const {
    return BrowserBridge::shared().keyNotice();
}

void BrowserPadModel::choosePage(int page) {
    // Stored as given, since page() does the clamping.
    Settings::browserPadPage.set(page);
}

void BrowserPadModel::perform(const QString& id) {
    ReactionRowModel::press(id);
}
