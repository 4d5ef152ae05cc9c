#include "companions/browser/BrowserBridge.h"

#include <QUrl>
#include <array>
#include <utility>

#include "platform/ServiceRegistry.h"

BrowserBridge::BrowserBridge()
    : CompanionBridge(
          NotchTab::Tab::Browser,
          {CompanionPeer::desktop("Chromium", {"Chromium", "chromium"}, "chromium"),
           CompanionPeer::desktop("Google Chrome", {"Google-chrome"}, "google-chrome"),
           CompanionPeer::desktop("Firefox", {"firefox-esr", "firefox"}, "firefox-esr")}) {}

BrowserBridge& BrowserBridge::shared() {
    return ServiceRegistry::get<BrowserBridge>();
}

void BrowserBridge::setBrowser(Browser browser) {
    if (m_browser == browser) return;
    m_browser = browser;
    emit browserChanged();
}

void BrowserBridge::setPage(const std::optional<Page>& page) {
    if (m_page == page) return;
    m_page = page;
    emit pageChanged();
}

std::optional<QString> BrowserBridge::pageHost() const {
    if (!m_page) return std::nullopt;
    const QUrl url(m_page->url);
    if (!url.isValid() || url.host().isEmpty()) return m_page->url;
    return url.host().remove("www.");
}

BrowserBridge::Site BrowserBridge::pageSite() const {
    const auto host = pageHost();
    return host ? siteForHost(*host) : Site::Generic;
}

BrowserBridge::Site BrowserBridge::siteForHost(const QString& host) {
    static const std::array<std::pair<Site, const char*>, 9> domains{{
        {Site::Youtube, "youtube.com"},
        {Site::Youtube, "youtu.be"},
        {Site::Netflix, "netflix.com"},
        {Site::X, "x.com"},
        {Site::X, "twitter.com"},
        {Site::Github, "github.com"},
        {Site::Facebook, "facebook.com"},
        {Site::Facebook, "fb.com"},
        {Site::Instagram, "instagram.com"},
    }};
    const QString lower = host.toLower();
    for (const auto& [site, domain] : domains) {
        const QString d = QString::fromLatin1(domain);
        if (lower == d || lower.endsWith('.' + d)) return site;
    }
    return Site::Generic;
}
