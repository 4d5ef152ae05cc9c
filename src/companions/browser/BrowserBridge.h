#pragma once

#include <QImage>
#include <QJsonArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "companions/browser/BrowserKinds.h"
#include "companions/browser/BrowserScripts.h"
#include "companions/browser/BrowserShortcuts.h"
#include "companions/common/CompanionBridge.h"
#include "platform/BrowserAutomation.h"
#include "platform/SerialQueue.h"

class PlatformTimer;
struct NowPlayingItem;
class WorkTimer;

// The bridge to the browser in front: which browser (or web application of
// a known site) it is, the page of its front tab, its tabs, the page's text
// and scripts, and the browser's and the sites' shortcuts. The page is read
// every 2 s while a browser is in front, never otherwise.
class BrowserBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(QString browser READ browserName NOTIFY browserChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)
    Q_PROPERTY(QString pageURL READ pageURL NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageHost READ pageHostText NOTIFY pageChanged)
    Q_PROPERTY(QString pageSite READ pageSiteName NOTIFY pageChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    using Browser = BrowserKind;
    using Site = SiteKind;
    using Page = BrowserAutomation::Page;
    using FieldFocus = BrowserAutomation::FieldFocus;

    // One tab of the browser; `id` is "window-index".
    struct Tab {
        QString id;
        int window = 1;
        int index = 1;
        QString title;
        QString url;
        QString handle;  // how the browser link names it
        bool operator==(const Tab&) const = default;
    };

    static BrowserBridge& shared();
    ~BrowserBridge() override;

    // --- Applications -------------------------------------------------------
    // A browser, or a web application of a known site.
    static bool isBrowserApp(const RunningApplication& app);
    // The known site a web application (or a site's own application) is for;
    // none for a browser and for any other application.
    static std::optional<Site> fixedSiteForApp(const RunningApplication& app);
    // The browser kind of an application in front.
    static Browser browserKindOf(const RunningApplication& app);
    // "https://" + the site's main host + "/".
    static QString homeAddress(Site site);

    Browser browser() const { return m_browser; }
    QString browserName() const { return BrowserKinds::rawName(m_browser); }
    QString appName() const { return m_appName; }
    // The browser's own short name ("Chromium" for "Chromium Web Browser"),
    // for where the full one does not fit; the full name for applications
    // that have none.
    QString shortAppName() const { return m_shortAppName.isEmpty() ? m_appName : m_shortAppName; }
    const std::optional<Page>& page() const { return m_page; }
    QString pageURL() const { return m_page ? m_page->url : QString(); }
    QString pageTitle() const { return m_page ? m_page->title : QString(); }
    QString problem() const { return m_problem; }
    std::optional<Site> fixedSite() const { return m_fixedSite; }
    // The last browser or site application seen in front; kept after it leaves.
    std::optional<RunningApplication> lastFrontApp() const { return m_lastFrontApp; }
    // What scripts and keys act on: the browser in front, else the last one
    // in front, else the first browser running.
    std::optional<RunningApplication> targetApp() const override;
    bool isPollingPage() const { return m_pollTimer != nullptr; }
    WorkTimer& workTimer() const { return *m_workTimer; }

    // Published by the tracking and the page reads; tests set them directly.
    void setBrowser(Browser browser);
    void setAppName(const QString& name, const QString& shortName = {});
    void setPage(const std::optional<Page>& page);

    // --- Addresses ----------------------------------------------------------
    // The host of an address without a leading "www.", or the text itself
    // when it names no host.
    static QString hostOf(const QString& address);
    // The host of the page, none without a page; and its site kind.
    std::optional<QString> pageHost() const;
    Site pageSite() const;
    // The site a host belongs to: one of the site's domains or a sub-domain
    // of one, in any letter case.
    static Site siteForHost(const QString& host);
    // The project the work timer books the time to: the page's host.
    std::optional<QString> workProject() const;

    // The video of a video-site address; only ids of the characters such ids
    // are made of.
    static std::optional<QString> videoID(const QString& address);
    // The profile of a photo-site address, none for the site's own sections.
    static std::optional<QString> profileName(const QString& address);
    // "owner/name" of a code-hosting address, none for the site's own pages.
    static std::optional<QString> repositoryPath(const QString& address);
    // The text as a QR code, 8 pixels a module; none when it does not fit one.
    static std::optional<QImage> qrImage(const QString& text);

    // Opens a web address in the browser followed, in its running process
    // and profile, else in the default one; in the background. Only http and
    // https addresses are opened.
    Q_INVOKABLE void openURL(const QUrl& url);

    // --- Pages and scripts --------------------------------------------------
    // Stops the page poll and, while a browser (not a site application) is
    // in front, reads the page now and every 2 s.
    void restartPagePolling();
    Q_INVOKABLE void fetchFrontPage();
    // The text of the front page; none when it cannot be read.
    void pageText(QObject* context, std::function<void(std::optional<QString>)> done);
    // The same with how the read went, for a caller that tells the user
    // itself that the page was too large to read whole (TooLarge, also for a
    // text longer than the bridge keeps) or not readable yet (Busy).
    void pageTextRead(QObject* context,
                      std::function<void(BrowserAutomation::Result<QString>)> done);
    // Whether the browser shows a page it has not made readable yet.
    bool pageBusy() const { return m_pageBusy; }
    // Every tab of every window; empty when they cannot be read.
    void tabList(QObject* context, std::function<void(QList<Tab>)> done);
    // Makes the tab current and brings the browser forward.
    void activateTab(const Tab& tab);
    // Closes every tab whose address, letter for letter, is that of a tab
    // before it, and hands back how many closed; none when the browser
    // offers no link that can (only DevTools tells every tab's address).
    void closeDuplicateTabs(QObject* context, std::function<void(std::optional<int>)> done);
    // The tabs that repeat an address of an earlier tab, in the order they
    // are to be closed: window by window, from the last tab of each.
    static QList<BrowserAutomation::Tab> duplicateTabs(const QList<BrowserAutomation::Tab>& tabs);
    // Calls a JavaScript function in the front page with JSON arguments;
    // none when the browser offers no script link or the call fails.
    void runJavaScript(const QString& function, const QJsonArray& arguments, QObject* context,
                       std::function<void(std::optional<QString>)> done);
    // The front page's video as the browser's media player tells it, for
    // where no page script runs; none while the player holds another page
    // (a browser process has one player, whatever tab plays).
    void playerVideoState(QObject* context,
                          std::function<void(std::optional<BrowserScripts::VideoState>)> done);
    // The video of `page` among the players: the item of process `pid` with
    // the page's address, or without an address, with its title (or the
    // title's part before " - " and the site's name).
    static std::optional<BrowserScripts::VideoState> playerVideoState(
        const QList<NowPlayingItem>& players, qint64 pid, const Page& page);
    // Whether the keyboard focus is in a text field of the browser (moving it
    // to the page when the field is the page's).
    void textFieldState(qint64 pid, std::function<void(FieldFocus)> done);
    // The requests queued so far have run and their results are published
    // (tests and shutdown).
    void waitForScripts();

    // --- Shortcuts ----------------------------------------------------------
    // The shortcut of an id for the page in front.
    std::optional<CompanionAction> actionForID(const QString& id) const;
    // Types a shortcut into the browser followed, bringing it forward first;
    // single keys of the sites read by keyboard first take the focus out of
    // a text field of the page.
    void perform(const CompanionAction& action);
    Q_INVOKABLE void performCommand(const QString& id);

signals:
    void browserChanged();
    void appNameChanged();
    void pageChanged();
    void problemChanged();
    void pageBusyChanged();

protected:
    bool isRunningNow() const override;
    bool follows(const RunningApplication& front) const override { return isBrowserApp(front); }
    void refreshed(bool front, std::optional<qint64> pid) override;
    void started() override;

private:
    friend class ServiceRegistry;
    BrowserBridge();

    QString pageHostText() const { return pageHost().value_or(QString()); }
    QString pageSiteName() const { return BrowserKinds::rawName(pageSite()); }
    void setProblem(const QString& problem);
    void applyFrontPage(const std::optional<Page>& page);

    // Runs one request on the script queue and hands its result to `done`
    // on this thread; a browser that offers no way to read it shows the hint
    // in `problem`.
    template <class T>
    void requestResult(
        std::function<BrowserAutomation::Result<T>(BrowserAutomation&, const BrowserTarget&)> work,
        double timeout, bool hintWhenUnavailable, QObject* context,
        std::function<void(BrowserAutomation::Result<T>)> done);
    // The same handing over its value, or none; a read stopped at its bound
    // says so in `problem`.
    template <class T>
    void request(
        std::function<BrowserAutomation::Result<T>(BrowserAutomation&, const BrowserTarget&)> work,
        double timeout, bool hintWhenUnavailable, QObject* context,
        std::function<void(std::optional<T>)> done);
    void setPageBusy(bool busy);
    // Says in `problem` that a read stopped at its bound.
    void tellTooLarge();
    std::optional<BrowserTarget> scriptTarget(double timeout) const;

    void sendAfterLeavingTextField(qint64 pid, std::function<void()> send);
    void typeShortcut(const CompanionAction& action, qint64 pid);

    Browser m_browser = Browser::Safari;
    QString m_appName;
    QString m_shortAppName;
    std::optional<Page> m_page;
    QString m_problem;
    bool m_pageBusy = false;
    std::optional<Site> m_fixedSite;
    std::optional<RunningApplication> m_lastFrontApp;
    bool m_wasFront = false;
    PlatformTimer* m_pollTimer = nullptr;
    int m_pageReadsQueued = 0;  // front-page reads not answered yet
    SerialQueue m_scriptQueue{"brimlet.browser"};
    // The focus question waits for no page script.
    SerialQueue m_focusQueue{"brimlet.browser.focus"};
    std::unique_ptr<WorkTimer> m_workTimer;
};
