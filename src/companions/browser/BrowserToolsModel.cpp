/*
 * Keeps the browser tab's tool bar in step with the page that BrowserBridge reports. The model
 * holds the last site kind seen; when a page change brings another kind, the stored tool is
 * rewritten first and the signals follow, so whoever reads the model on a signal finds tool and
 * site already matching. The tools on offer and their titles are worked out from that site kind on
 * each request.
 */
#include "companions/browser/BrowserToolsModel.h"

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/SiteColors.h"
#include "core/Settings.h"

namespace {

using Tool = CompanionToolsModel::Tool;

constexpr Tool kPage{"page", "Strona", "globe"};
constexpr Tool kTabs{"tabs", "Karty", "square.on.square"};
constexpr Tool kRead{"read", "Czytanie", "text.book.closed"};
constexpr Tool kTime{"time", "Czas", "clock.badge.checkmark"};

// The arrays have static storage, so the spans that toolsFor returns stay valid.
constexpr Tool kPlain[] = {kPage, kTabs, kRead, kTime};
constexpr Tool kYoutube[] = {
    {"site", "YouTube", "play.rectangle.fill"}, kPage, kTabs, kRead, kTime};
constexpr Tool kGithub[] = {
    {"site", "GitHub", "chevron.left.forwardslash.chevron.right"}, kPage, kTabs, kRead, kTime};
constexpr Tool kFacebook[] = {{"site", "Facebook", "person.2.fill"}, kPage, kTabs, kRead, kTime};
constexpr Tool kInstagram[] = {{"site", "Instagram", "camera.fill"}, kPage, kTabs, kRead, kTime};

}  // namespace

BrowserToolsModel::BrowserToolsModel(QObject* parent)
    : CompanionToolsModel(kPlain, Settings::browserTool, parent),
      m_site(BrowserBridge::shared().pageSite()) {
    // Runs once m_site is set, and before the connection, so the stored tool fits the present page
    // from the start.
    syncTool();
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this, [this] {
        const SiteKind site = BrowserBridge::shared().pageSite();
        // The stored tool is touched only when the site kind changes. Moving between two pages of
        // one site therefore keeps a tool the user chose there.
        if (site != std::exchange(m_site, site)) syncTool();
        emit pageChanged();
        emit changed();
    });
    // A name found after the page arrived shows then.
    connect(&SiteColors::shared(), &SiteColors::namesChanged, this, &CompanionToolsModel::changed);
}

std::span<const CompanionToolsModel::Tool> BrowserToolsModel::toolsFor(SiteKind site) {
    switch (site) {
        case SiteKind::Youtube:
            return kYoutube;
        case SiteKind::Github:
            return kGithub;
        case SiteKind::Facebook:
            return kFacebook;
        case SiteKind::Instagram:
            return kInstagram;
        case SiteKind::Generic:
        case SiteKind::Netflix:
        case SiteKind::X:
            break;
    }
    return kPlain;
}

// With "tabs" stored, a site that has a panel gives "site"; moving on to one without gives "page",
// not the earlier "tabs", which is no longer stored.
QString BrowserToolsModel::syncedTool(SiteKind site, const QString& stored) {
    if (BrowserKinds::hasPanel(site)) return QStringLiteral("site");
    if (stored == u"site") return QStringLiteral("page");
    return stored;
}

QString BrowserToolsModel::titleOf(const char* title) const {
    const BrowserBridge& bridge = BrowserBridge::shared();
    // Compares the text and not the pointer, as the title may come from a copy of kPage in one of
    // the arrays.
    if (qstrcmp(title, kPage.title) == 0 && bridge.page() && m_site == SiteKind::Generic) {
        const QString name = SiteColors::shared().siteNameForHost(host(), bridge.page()->title);
        if (!name.isEmpty()) return name;
    }
    return tr(title);
}

QString BrowserToolsModel::host() const {
    return BrowserBridge::shared().pageHost().value_or(QString());
}

QString BrowserToolsModel::site() const {
    return BrowserKinds::rawName(m_site);
}

WorkTimer* BrowserToolsModel::workTimer() const {
    return &BrowserBridge::shared().workTimer();
}

std::span<const CompanionToolsModel::Tool> BrowserToolsModel::offered() const {
    return toolsFor(m_site);
}

void BrowserToolsModel::syncTool() {
    const QString stored = Settings::browserTool.value();
    const QString synced = syncedTool(m_site, stored);
    if (synced != stored) Settings::browserTool.set(synced);
}
