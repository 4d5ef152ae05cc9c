/*
 * Supplies the panel for two social sites with its heading, section buttons and copy actions. The
 * chosen site selects the section table and the home address, while the shared browser bridge
 * supplies the page in front, from which the profile name is worked out anew at each request.
 * Changes of page and of the copy confirmation are passed on as the model's own signals, so that
 * bound views read the values again.
 */
#include "companions/browser/SocialPanelModel.h"

#include <QUrl>
#include <span>

#include "companions/browser/BrowserBridge.h"

namespace {

struct Section {
    const char* title;
    const char* symbol;
    const char* path;
};

// Paths start with "/" because openSection appends them straight to a home address that has no
// closing slash.
constexpr Section kFacebook[] = {
    {"Aktualności", "house.fill", "/"},
    {"Wideo", "play.tv", "/watch"},
    {"Reels", "film.stack", "/reel"},
    {"Marketplace", "storefront", "/marketplace"},
    {"Grupy", "person.3", "/groups/feed"},
    {"Messenger", "message", "/messages"},
    {"Powiadomienia", "bell", "/notifications"},
    {"Wspomnienia", "clock.arrow.circlepath", "/onthisday"},
};

constexpr Section kInstagram[] = {
    {"Główna", "house.fill", "/"},
    {"Odkrywaj", "safari", "/explore/"},
    {"Reels", "film.stack", "/reels/"},
    {"Wiadomości", "paperplane", "/direct/inbox/"},
};

constexpr qsizetype kPerRow = 4;

}  // namespace

SocialPanelModel::SocialPanelModel(QObject* parent) : QObject(parent) {
    // The heading and the handle are not stored, so forwarding the bridge's signal is all it takes
    // to refresh them.
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this,
            &SocialPanelModel::pageChanged);
    connect(&m_copy, &CopyConfirmation::changed, this, &SocialPanelModel::copiedChanged);
}

QString SocialPanelModel::homeAddress(const QString& site) {
    return site == u"facebook" ? QStringLiteral("https://www.facebook.com")
                               : QStringLiteral("https://www.instagram.com");
}

void SocialPanelModel::setSite(const QString& site) {
    if (m_site == site) return;
    m_site = site;
    emit siteChanged();
    // The heading and the handle depend on the site too but are announced through pageChanged, so
    // without this signal they would keep showing the former site.
    emit pageChanged();
}

QString SocialPanelModel::heading() const {
    const QString name = handle();
    if (!name.isEmpty()) return name;
    return isFacebook() ? QStringLiteral("Facebook") : QStringLiteral("Instagram");
}

QString SocialPanelModel::symbol() const {
    return isFacebook() ? QStringLiteral("person.2.fill") : QStringLiteral("camera.fill");
}

QString SocialPanelModel::handle() const {
    const BrowserBridge& bridge = BrowserBridge::shared();
    // Facebook pages give no handle, which makes the heading fall back to the site's name and
    // copyHandle do nothing.
    if (isFacebook() || !bridge.page()) return {};
    const auto name = BrowserBridge::profileName(bridge.pageURL());
    return name ? u'@' + *name : QString();
}

QVariantList SocialPanelModel::sectionRows() const {
    const std::span<const Section> sections =
        isFacebook() ? std::span<const Section>(kFacebook) : std::span<const Section>(kInstagram);
    QVariantList rows;
    QVariantList row;
    for (const Section& section : sections) {
        row << QVariantMap{
            {"title", tr(section.title)}, {"symbol", section.symbol}, {"path", section.path}};
        // A full row is moved out and replaced by an empty one in a single step. The eight
        // Facebook sections give two rows and the four Instagram sections one; the check after the
        // loop keeps a shorter last row if a table's length is no multiple of four.
        if (row.size() == kPerRow) rows << QVariant(std::exchange(row, {}));
    }
    if (!row.isEmpty()) rows << QVariant(row);
    return rows;
}

void SocialPanelModel::openSection(const QString& path) {
    // Strict parsing rejects a malformed path instead of repairing it, and nothing is opened then.
    const QUrl url(homeAddress(m_site) + path, QUrl::StrictMode);
    if (url.isValid()) BrowserBridge::shared().openURL(url);
}

void SocialPanelModel::copyLink() {
    const BrowserBridge& bridge = BrowserBridge::shared();
    if (bridge.page()) m_copy.copyText(bridge.pageURL(), QStringLiteral("link"));
}

void SocialPanelModel::copyHandle() {
    const QString name = handle();
    if (!name.isEmpty()) m_copy.copyText(name, name);
}
