#pragma once

#include <QString>
#include <optional>

#include "companions/editors/CompanionBridge.h"

// The bridge to the front browser window.
class BrowserBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(Browser browser READ browser NOTIFY browserChanged)
public:
    enum class Browser { Safari, Chrome };
    Q_ENUM(Browser)
    enum class Site { Generic, Youtube, Netflix, X, Github, Facebook, Instagram };
    Q_ENUM(Site)

    struct Page {
        QString url;
        QString title;
        bool operator==(const Page&) const = default;
    };

    static BrowserBridge& shared();

    Browser browser() const { return m_browser; }
    void setBrowser(Browser browser);
    // The page in front; none while the bridge knows no page.
    const std::optional<Page>& page() const { return m_page; }
    void setPage(const std::optional<Page>& page);

    // The host of the page without "www.", or the address text itself when it
    // has no host; none without a page.
    std::optional<QString> pageHost() const;
    Site pageSite() const;

    // The site a host belongs to, matching the site's domains and their
    // sub-domains, case-insensitively.
    static Site siteForHost(const QString& host);

signals:
    void browserChanged();
    void pageChanged();

private:
    friend class ServiceRegistry;
    BrowserBridge();
    Browser m_browser = Browser::Safari;
    std::optional<Page> m_page;
};
