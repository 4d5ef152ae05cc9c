/*
 * Follows the browser in front and lets the rest of the program read its page, manage its tabs and
 * send it shortcuts. refreshed() notes the application in front and starts or stops the polling;
 * each poll passes through requestResult(), which runs the work in m_scriptQueue and brings the
 * answer back to update the page, the busy flag and the problem text. Commands aim at
 * m_lastFrontApp, so they still reach the browser after another window has come forward. Shortcuts
 * first look at the text field through a queue of their own and may then run a script or press
 * Escape. An application that stands for one site is never polled or scripted; its page is the
 * site's home address.
 */
#include "companions/browser/BrowserBridge.h"

#include <qrencode.h>

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <algorithm>
#include <array>
#include <utility>

#include "companions/browser/BrowserScripts.h"
#include "companions/common/AppWindowProbe.h"
#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/NowPlayingInfo.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

using Site = BrowserBridge::Site;
using Browser = BrowserBridge::Browser;
using Status = BrowserAutomation::Status;

constexpr double kPollInterval = 2.0;
// The timeouts are in seconds and travel to the automation with each request.
constexpr double kPageTimeout = 2.0;
constexpr double kListTimeout = 4.0;
// A long article's text, read object by object over the accessibility bus,
// takes a few seconds.
constexpr double kTextTimeout = 20.0;
constexpr double kScriptTimeout = 3.0;
constexpr double kCloseTimeout = 6.0;
// Short, because a shortcut the user has just asked for waits on this check.
constexpr double kFieldTimeout = 0.2;
// The pauses before a shortcut's key, in seconds: after bringing the window forward, after the
// field was left, and after Escape.
constexpr double kSendAfterActivation = 0.3;
constexpr double kSendAfterLeavingField = 0.05;
constexpr double kSendAfterEscape = 0.1;
constexpr quint16 kEscape = 53;
// Browsers answer with what pages say: no more of it is kept.
constexpr qsizetype kMaxAddress = 8192;
constexpr qsizetype kMaxTitle = 1000;
constexpr qsizetype kMaxPageText = 200000;
// tabList() stops here; the search for duplicate tabs works on the full list.
constexpr qsizetype kMaxTabs = 1000;

// The kind chooses the set of shortcuts and decides whether the DevTools port may be used.
struct BrowserApp {
    CompanionPeer peer;
    Browser kind;
};

// A peer known by its bundle id alone; its other members keep their defaults.
CompanionPeer bundle(const QString& id) {
    CompanionPeer peer;
    peer.ids = {id};
    return peer;
}

// The browsers followed: those of other systems by their bundle ids, then
// the browsers here by window class.
const QList<BrowserApp>& browserApps() {
    // The first match in this order wins. The list is static, so the pointers that plainBrowser()
    // hands out stay valid.
    static const QList<BrowserApp> apps = {
        {bundle("com.apple.Safari"), Browser::Safari},
        {bundle("com.apple.SafariTechnologyPreview"), Browser::Safari},
        {bundle("com.google.Chrome"), Browser::Chrome},
        {CompanionPeer::desktop("Chromium", {"Chromium", "chromium"}, "chromium"), Browser::Chrome},
        {CompanionPeer::desktop("Google Chrome", {"Google-chrome"}, "google-chrome"),
         Browser::Chrome},
        {CompanionPeer::desktop("Firefox", {"firefox-esr", "firefox"}, "firefox-esr"),
         Browser::Firefox},
    };
    return apps;
}

QList<CompanionPeer> browserPeers() {
    QList<CompanionPeer> peers;
    for (const BrowserApp& app : browserApps()) peers.append(app.peer);
    return peers;
}

// A web application saved from a browser: Chromium names its windows
// "crx_" and the application's id.
bool isWebApp(const RunningApplication& app) {
    return app.bundleId.startsWith("com.apple.Safari.WebApp.") ||
           app.bundleId.startsWith("com.google.Chrome.app.") ||
           app.windowInstance.startsWith("crx_");
}

// The plain browser an application is; none for web applications.
const BrowserApp* plainBrowser(const RunningApplication& app) {
    // Ruled out before the peers are asked, so that a saved application is not taken for the
    // browser that runs it, whatever its window class says.
    if (isWebApp(app)) return nullptr;
    for (const BrowserApp& browser : browserApps())
        if (browser.peer.matches(app)) return &browser;
    return nullptr;
}

// The dot matters: "m.youtube.com" belongs to "youtube.com", while "netflix.com", which ends in
// "x.com", does not belong to "x.com".
bool matchesDomain(const QString& host, const QString& domain) {
    return host == domain || host.endsWith(u'.' + domain);
}

// The pieces of an address's path, without empty ones; none when the text
// is no address.
std::optional<QStringList> pathPieces(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url.path().split(u'/', Qt::SkipEmptyParts);
}

QString capped(const QString& text, qsizetype max) {
    return text.size() > max ? text.left(max) : text;
}

}  // namespace

// The timer asks for the project through a lambda that holds this; the bridge owns the timer, so
// the two go together.
BrowserBridge::BrowserBridge()
    : CompanionBridge(NotchTab::Tab::Browser, browserPeers()),
      m_workTimer(std::make_unique<WorkTimer>(Settings::browserWorkTime, "Internet",
                                              [this] { return workProject(); })) {}

// The queues are drained while the members still exist, since their work and its answers use the
// bridge.
BrowserBridge::~BrowserBridge() {
    m_scriptQueue.drain();
    m_focusQueue.drain();
}

BrowserBridge& BrowserBridge::shared() {
    return ServiceRegistry::get<BrowserBridge>();
}

// --- Applications -----------------------------------------------------------

bool BrowserBridge::isBrowserApp(const RunningApplication& app) {
    // A web application of a site not listed in fixedSiteForApp() is neither, so it does not count
    // as a browser.
    return plainBrowser(app) || fixedSiteForApp(app);
}

// The two known applications are told by their bundle ids; a saved web application by words in its
// name or id, in lower case. None for a plain browser, whose site follows from its page instead.
std::optional<Site> BrowserBridge::fixedSiteForApp(const RunningApplication& app) {
    if (app.bundleId == "com.facebook.Facebook") return Site::Facebook;
    if (app.bundleId == "com.burbn.instagram") return Site::Instagram;
    if (!isWebApp(app)) return std::nullopt;
    // Its name, and the id of the entry that describes it.
    QStringList names;
    for (const QString& name : {app.name, app.bundleId})
        if (!name.isEmpty()) names.append(name.toLower());
    const auto anyContains = [&names](const char* word) {
        return std::any_of(names.begin(), names.end(),
                           [word](const QString& name) { return name.contains(word); });
    };
    if (anyContains("facebook")) return Site::Facebook;
    if (anyContains("instagram")) return Site::Instagram;
    if (anyContains("youtube")) return Site::Youtube;
    if (anyContains("netflix")) return Site::Netflix;
    if (anyContains("github")) return Site::Github;
    // Compared as a whole name: as a part, "x" would be found in many unrelated names.
    if (names.contains("x")) return Site::X;
    if (anyContains("twitter")) return Site::X;
    return std::nullopt;
}

// Tries the exact bundle ids, then the signs of a Chrome web application, then the full match of a
// peer. Whatever is left, a site's own application for one, counts as Safari.
Browser BrowserBridge::browserKindOf(const RunningApplication& app) {
    for (const BrowserApp& browser : browserApps())
        if (browser.peer.ids.contains(app.bundleId)) return browser.kind;
    if (app.bundleId.startsWith("com.google.Chrome") || app.windowInstance.startsWith("crx_"))
        return Browser::Chrome;
    if (const BrowserApp* browser = plainBrowser(app)) return browser->kind;
    return Browser::Safari;
}

// Empty for a generic site. The addresses lead back to the same site through siteForHost(), which
// pageSite() relies on for a fixed site.
QString BrowserBridge::homeAddress(Site site) {
    switch (site) {
        case Site::Youtube:
            return "https://www.youtube.com/";
        case Site::Netflix:
            return "https://www.netflix.com/";
        case Site::X:
            return "https://x.com/";
        case Site::Github:
            return "https://github.com/";
        case Site::Facebook:
            return "https://www.facebook.com/";
        case Site::Instagram:
            return "https://www.instagram.com/";
        case Site::Generic:
            break;
    }
    return QString();
}

void BrowserBridge::setBrowser(Browser browser) {
    if (m_browser == browser) return;
    m_browser = browser;
    emit browserChanged();
}

void BrowserBridge::setAppName(const QString& name, const QString& shortName) {
    if (m_appName == name && m_shortAppName == shortName) return;
    m_appName = name;
    m_shortAppName = shortName;
    emit appNameChanged();
}

// Signals only when address or title differ, so a poll that finds the same page causes no update.
// The other setters here do the same.
void BrowserBridge::setPage(const std::optional<Page>& page) {
    if (m_page == page) return;
    m_page = page;
    emit pageChanged();
}

void BrowserBridge::setProblem(const QString& problem) {
    if (m_problem == problem) return;
    m_problem = problem;
    emit problemChanged();
}

// A browser counts from its first standard window; a process left in the background without one
// does not.
bool BrowserBridge::isRunningNow() const {
    Workspace& workspace = Platform::get<Workspace>();
    for (const RunningApplication& app : workspace.runningApplications())
        if (plainBrowser(app) && AppWindowProbe::hasStandardWindow(app)) return true;
    // A site's application counts only while it is in front.
    const auto front = workspace.frontApplication();
    return front && fixedSiteForApp(*front);
}

// The browser in front, else the last one that was, else the first one running. The last one may
// have quit since, which scriptTarget() checks for itself.
std::optional<RunningApplication> BrowserBridge::targetApp() const {
    Workspace& workspace = Platform::get<Workspace>();
    const auto front = workspace.frontApplication();
    if (front && isBrowserApp(*front)) return front;
    if (m_lastFrontApp) return m_lastFrontApp;
    for (const RunningApplication& app : workspace.runningApplications())
        if (isBrowserApp(app)) return app;
    return std::nullopt;
}

void BrowserBridge::started() {
    m_workTimer->start();
}

void BrowserBridge::refreshed(bool front, std::optional<qint64> pid) {
    Q_UNUSED(pid);
    // The previous state is kept, because below it matters whether the browser has just come
    // forward or was there already.
    const bool wasFront = std::exchange(m_wasFront, front);
    if (front) {
        const auto frontApp = Platform::get<Workspace>().frontApplication();
        const bool sameApp = m_lastFrontApp == frontApp;
        m_lastFrontApp = frontApp;
        setBrowser(browserKindOf(*frontApp));
        const BrowserApp* plain = plainBrowser(*frontApp);
        // The short name exists for a plain browser; a site's application gets an empty one.
        setAppName(frontApp->name, plain ? plain->peer.name : QString());
        m_fixedSite = fixedSiteForApp(*frontApp);
        if (m_fixedSite) {
            // There is no page to read in a site's own application, so its home address and name
            // stand in, and a hint left over from a browser is cleared.
            setPage(Page{homeAddress(*m_fixedSite), m_appName});
            setProblem(QString());
        }
        // Going straight from one browser to another leaves front true, so the check below would
        // return without a restart. When the browser has only now come forward, the restart below
        // does it, and doing both would read the page twice.
        if (!sameApp && wasFront) restartPagePolling();
    }
    if (front == wasFront) return;
    // Reached when the browser comes forward or leaves. On leaving, the restart merely ends the
    // polling; m_lastFrontApp stays as the target for commands.
    m_workTimer->setActive(front);
    restartPagePolling();
}

void BrowserBridge::restartPagePolling() {
    // The old timer goes in any case, also when nothing is to be polled now; that is how polling
    // stops.
    delete m_pollTimer;
    m_pollTimer = nullptr;
    if (!frontmost() || m_fixedSite) return;
    // The first reading comes at once, not after the two seconds of the timer.
    fetchFrontPage();
    // A poll waits for the reading still queued: behind a long page's text
    // the polls would pile up and then read the page one after another.
    m_pollTimer = Platform::get<Clock>().every(kPollInterval, 0.2, this, [this] {
        // The count covers readings of the front page. While one waits behind other work in the
        // queue, this tick is skipped and the next one tries again.
        if (m_pageReadsQueued == 0) fetchFrontPage();
    });
}

// --- Addresses --------------------------------------------------------------

QString BrowserBridge::hostOf(const QString& address) {
    const QUrl url(address);
    if (!url.isValid() || url.host().isEmpty()) return address;
    QString host = url.host();
    if (host.startsWith("www.")) host.remove(0, 4);
    return host;
}

std::optional<QString> BrowserBridge::pageHost() const {
    if (!m_page) return std::nullopt;
    return hostOf(m_page->url);
}

// Taken from the page's address even for a fixed site, whose page holds the home address.
Site BrowserBridge::pageSite() const {
    const auto host = pageHost();
    return host ? siteForHost(*host) : Site::Generic;
}

Site BrowserBridge::siteForHost(const QString& host) {
    // Subdomains count too, so "gist.github.com" is Github. No host fits the domains of two
    // different sites, so the order does not matter.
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
    for (const auto& [site, domain] : domains)
        if (matchesDomain(lower, QString::fromLatin1(domain))) return site;
    return Site::Generic;
}

// The host serves as the project, so time spent on different pages of one site comes under one
// name.
std::optional<QString> BrowserBridge::workProject() const {
    return pageHost();
}

// Knows three forms: "watch?v=abc" and "youtu.be/abc" both give "abc", and so do "/shorts/abc",
// "/live/abc" and "/embed/abc". Apart from the short form the host is not looked at, so the caller
// has to know that the address is a video page.
std::optional<QString> BrowserBridge::videoID(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    static const QRegularExpression idCharacters("^[A-Za-z0-9_-]+$");
    const auto valid = [](const QString& id) -> std::optional<QString> {
        if (idCharacters.match(id).hasMatch()) return id;
        return std::nullopt;
    };
    const QString v = QUrlQuery(url).queryItemValue("v", QUrl::FullyDecoded);
    // A "v" in the query decides alone: if it holds other characters the answer is none, and the
    // path is not tried.
    if (!v.isEmpty()) return valid(v);
    const QStringList pieces = url.path().split(u'/', Qt::SkipEmptyParts);
    if (url.host().toLower().contains("youtu.be"))
        return pieces.isEmpty() ? std::nullopt : valid(pieces.first());
    // The id is the piece right after the marker; a marker at the end of the path gives none.
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (pieces[i] == "shorts" || pieces[i] == "live" || pieces[i] == "embed")
            return i + 1 < pieces.size() ? valid(pieces[i + 1]) : std::nullopt;
    return std::nullopt;
}

// The first piece of the path, unless it names a section: "/name/reels/" gives "name",
// "/reels/name/" gives none. The comparison is by exact case and the host is not checked.
std::optional<QString> BrowserBridge::profileName(const QString& address) {
    static const QStringList reserved = {"explore", "reels",    "reel",  "p",     "direct",
                                         "stories", "accounts", "about", "legal", "tv"};
    const auto pieces = pathPieces(address);
    if (!pieces || pieces->isEmpty() || reserved.contains(pieces->first())) return std::nullopt;
    return pieces->first();
}

// Owner and repository are the first two pieces, whatever follows: "/a/b/issues/5" gives "a/b".
// Just the first piece is held against the reserved names, so "issues" in third place does no
// harm, while "/orgs/a" gives none.
std::optional<QString> BrowserBridge::repositoryPath(const QString& address) {
    static const QStringList reserved = {"settings", "notifications", "explore", "marketplace",
                                         "pulls",    "issues",        "orgs",    "topics",
                                         "search",   "login",         "new",     "codespaces",
                                         "sponsors", "features",      "trending"};
    const auto pieces = pathPieces(address);
    if (!pieces || pieces->size() < 2 || reserved.contains(pieces->first())) return std::nullopt;
    return pieces->at(0) + u'/' + pieces->at(1);
}

// Draws the code in black on white, 8 pixels to a module, without a light margin. The smallest
// code of 21 modules becomes an image of 168 by 168 pixels.
std::optional<QImage> BrowserBridge::qrImage(const QString& text) {
    constexpr int kScale = 8;
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest code that holds the text; it returns null
    // when there is nothing to encode or the text is too long.
    QRcode* code = QRcode_encodeData(int(bytes.size()),
                                     reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                                     QR_ECLEVEL_M);
    if (!code) return std::nullopt;
    const int width = code->width;
    QImage image(width * kScale, width * kScale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                for (int dy = 0; dy < kScale; ++dy) {
                    // Asked for row by row, as rows of an image are padded to four bytes and do
                    // not simply follow one another.
                    uchar* line = image.scanLine(y * kScale + dy);
                    std::fill_n(line + x * kScale, kScale, uchar(0));
                }
    // The code belongs to the caller of the library and is released once its modules are drawn;
    // the image holds its own pixels.
    QRcode_free(code);
    return image;
}

// Other schemes, such as "file", are dropped without a word.
void BrowserBridge::openURL(const QUrl& url) {
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) return;
    const auto app = m_lastFrontApp ? m_lastFrontApp : targetApp();
    const std::optional<qint64> pid = app ? std::optional(app->pid) : std::nullopt;
    std::optional<BrowserTarget> link = scriptTarget(kPageTimeout);
    // A new tab can be opened here over DevTools alone, so a target without a port counts as no
    // link.
    if (link && !link->devToolsPort) link.reset();
    // The browser that runs gets it: a new tab over its DevTools link (the
    // window then comes forward, as it does by itself otherwise), else its
    // own command line with its profile; the desktop's handler last.
    enum class Opened { ByLink, ByCommandLine, No };
    m_scriptQueue.run<Opened>(
        this,
        [url, pid, link] {
            if (link && Platform::get<BrowserAutomation>().openTab(*link, url) ==
                            BrowserAutomation::Status::Done)
                return Opened::ByLink;
            if (pid && Platform::get<Workspace>().openUrlWith(url, *pid))
                return Opened::ByCommandLine;
            return Opened::No;
        },
        [url, pid](Opened opened) {
            Workspace& workspace = Platform::get<Workspace>();
            // A link exists only if scriptTarget() found an application, and it looks in the same
            // way as above, so the pid is set here.
            if (opened == Opened::ByLink) workspace.activate(*pid);
            if (opened == Opened::No) workspace.openUrl(url);
        });
}

// --- Pages and scripts ------------------------------------------------------

std::optional<BrowserTarget> BrowserBridge::scriptTarget(double timeout) const {
    // Three cases give no target: a site's own application, no browser found, and a browser that
    // has quit since it was in front.
    if (m_fixedSite) return std::nullopt;
    const auto app = m_lastFrontApp ? m_lastFrontApp : targetApp();
    if (!app) return std::nullopt;
    // Scripts never start a browser: it must still run.
    const auto running = Platform::get<Workspace>().runningApplications();
    if (std::none_of(running.begin(), running.end(),
                     [&app](const RunningApplication& r) { return r.pid == app->pid; }))
        return std::nullopt;
    BrowserTarget target{app->pid, std::nullopt, timeout};
    const qint64 port = Settings::browserDevToolsPort.value();
    // Without a port the automation has to use its other ways. The range check comes before the
    // cast, so the port fits 16 bits unchanged.
    if (Settings::browserDevTools.value() && browserKindOf(*app) == Browser::Chrome && port > 0 &&
        port <= 65535)
        target.devToolsPort = quint16(port);
    return target;
}

// The common path of the page and tab requests. The work runs in the script queue with a copy of
// the target; the answer first updates the problem text by its status and then goes to done with
// the status kept. request() below is the simpler form for callers who need just the value.
template <class T>
void BrowserBridge::requestResult(
    std::function<BrowserAutomation::Result<T>(BrowserAutomation&, const BrowserTarget&)> work,
    double timeout, bool hintWhenUnavailable, QObject* context,
    std::function<void(BrowserAutomation::Result<T>)> done) {
    const auto target = scriptTarget(timeout);
    // Without a target done is called before this function returns, so callers must be ready for
    // an answer right away. The problem text stays as it is.
    if (!target) {
        done({Status::Unavailable, {}});
        return;
    }
    // Watches the requester: if it is deleted before the answer comes, done is not called, as it
    // may use that object.
    QPointer<QObject> requester(context);
    m_scriptQueue.run<BrowserAutomation::Result<T>>(
        this, [work, target = *target] { return work(Platform::get<BrowserAutomation>(), target); },
        [this, requester, hintWhenUnavailable, done](BrowserAutomation::Result<T> result) {
            switch (result.status) {
                case Status::Done:
                // A page the browser is still taking in shows that it can be read.
                case Status::Busy:
                    setProblem(QString());
                    break;
                case Status::Unavailable:
                    // Requests that can do without an answer pass false and leave the text alone.
                    if (hintWhenUnavailable)
                        // Chromium joins the accessibility bus only when the
                        // desktop's accessibility is on or it is told so.
                        setProblem(QString("Brimlet nie widzi stron w %1: włącz dostępność "
                                           "przeglądarki (Chromium: ACCESSIBILITY_ENABLED=1 "
                                           "i --force-renderer-accessibility) albo DevTools "
                                           "w ustawieniach.")
                                       .arg(m_appName));
                    break;
                // These leave the text untouched: a single failure says nothing about the
                // browser's settings, and a page too large has its own message, set by the caller.
                case Status::TooLarge:
                case Status::Failed:
                    break;
            }
            if (requester) done(result);
        });
}

// Folds the status away: the value when the work is done, none in every other case. TooLarge is
// told to the user here, so done need not tell it apart.
template <class T>
void BrowserBridge::request(
    std::function<BrowserAutomation::Result<T>(BrowserAutomation&, const BrowserTarget&)> work,
    double timeout, bool hintWhenUnavailable, QObject* context,
    std::function<void(std::optional<T>)> done) {
    requestResult<T>(work, timeout, hintWhenUnavailable, context,
                     [this, done](BrowserAutomation::Result<T> result) {
                         if (result.status == Status::TooLarge) tellTooLarge();
                         done(result.status == Status::Done ? result.value : std::nullopt);
                     });
}

void BrowserBridge::tellTooLarge() {
    setProblem(QString("Strona jest zbyt duża: Brimlet przerwał jej odczyt, żeby nie "
                       "spowalniać przeglądarki %1.")
                   .arg(m_appName));
}

void BrowserBridge::fetchFrontPage() {
    if (m_fixedSite) return;
    // Counted up before the request and down in its answer. The answer comes even without a
    // target, and the context is the bridge itself, so the count returns to zero and polling goes
    // on.
    ++m_pageReadsQueued;
    // Uses the form that keeps the status, because a busy page must be told from one that cannot
    // be read.
    requestResult<Page>(
        [](BrowserAutomation& automation, const BrowserTarget& target) {
            return automation.frontPage(target);
        },
        kPageTimeout, true, this,
        [this](BrowserAutomation::Result<Page> result) {
            --m_pageReadsQueued;
            if (result.status == Status::TooLarge) tellTooLarge();
            // A failed reading tells nothing about the page, so the flag keeps its last value.
            if (result.status != Status::Failed) setPageBusy(result.status == Status::Busy);
            applyFrontPage(result.status == Status::Done ? result.value : std::nullopt);
        });
}

void BrowserBridge::setPageBusy(bool busy) {
    if (m_pageBusy == busy) return;
    m_pageBusy = busy;
    emit pageBusyChanged();
}

void BrowserBridge::applyFrontPage(const std::optional<Page>& page) {
    // A browser without windows leaves the last page in place.
    if (!page || page->url.isEmpty()) return;
    setPage(Page{capped(page->url, kMaxAddress), capped(page->title, kMaxTitle)});
}

// The text cut to kMaxPageText, without a sign that more followed; pageTextRead() is for callers
// who must know.
void BrowserBridge::pageText(QObject* context, std::function<void(std::optional<QString>)> done) {
    request<QString>(
        [](BrowserAutomation& automation, const BrowserTarget& target) {
            return automation.pageText(target, kMaxPageText);
        },
        kTextTimeout, true, context,
        [done](std::optional<QString> text) {
            // Cut again here, so the limit holds even if the automation returns more than it was
            // asked for.
            done(text ? std::optional(capped(*text, kMaxPageText)) : std::nullopt);
        });
}

void BrowserBridge::pageTextRead(QObject* context,
                                 std::function<void(BrowserAutomation::Result<QString>)> done) {
    requestResult<QString>(
        [](BrowserAutomation& automation, const BrowserTarget& target) {
            // One character past what is kept tells a longer text from one
            // that fits.
            return automation.pageText(target, kMaxPageText + 1);
        },
        kTextTimeout, true, context,
        [done](BrowserAutomation::Result<QString> result) {
            // A text of 200000 characters passes; one of 200001 becomes TooLarge and its value is
            // dropped.
            if (result.value && result.value->size() > kMaxPageText)
                result = {Status::TooLarge, {}};
            done(result);
        });
}

// A failed listing gives an empty list, the same as a browser without tabs.
void BrowserBridge::tabList(QObject* context, std::function<void(QList<Tab>)> done) {
    request<QList<BrowserAutomation::Tab>>(
        [](BrowserAutomation& automation, const BrowserTarget& target) {
            return automation.tabs(target);
        },
        kListTimeout, true, context,
        [done](std::optional<QList<BrowserAutomation::Tab>> found) {
            QList<Tab> tabs;
            for (const BrowserAutomation::Tab& tab :
                 found.value_or(QList<BrowserAutomation::Tab>{})) {
                if (tabs.size() == kMaxTabs) break;
                // The id joins window and index, "2-5" for instance. The handle goes along so that
                // activateTab() can give it back to the automation.
                tabs.append({QString("%1-%2").arg(tab.window).arg(tab.index), tab.window, tab.index,
                             capped(tab.title, kMaxTitle), capped(tab.url, kMaxAddress),
                             tab.handle});
            }
            done(tabs);
        });
}

// The tabs to close, so that one of each address stays: the first in list order, across all
// windows. The tabs of a window must stand together in the list.
QList<BrowserAutomation::Tab> BrowserBridge::duplicateTabs(
    const QList<BrowserAutomation::Tab>& tabs) {
    QSet<QString> seen;
    QList<BrowserAutomation::Tab> repeated;
    QList<BrowserAutomation::Tab> ofWindow;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const BrowserAutomation::Tab& tab = tabs[i];
        if (seen.contains(tab.url))
            ofWindow.prepend(tab);
        else
            seen.insert(tab.url);
        // The window ends here, so its repeats are moved to the result. The addresses seen are
        // kept: an A in the next window is a repeat as well.
        if (i + 1 == tabs.size() || tabs[i + 1].window != tab.window) {
            repeated.append(ofWindow);
            ofWindow.clear();
        }
    }
    return repeated;
}

// Lists and closes within one piece of work, so the tabs compared are those just read and not an
// older list shown to the user.
void BrowserBridge::closeDuplicateTabs(QObject* context,
                                       std::function<void(std::optional<int>)> done) {
    request<int>(
        [](BrowserAutomation& automation, const BrowserTarget& target) {
            using Result = BrowserAutomation::Result<int>;
            const auto listed = automation.tabs(target);
            if (listed.status != Status::Done) return Result{listed.status, {}};
            // A tab without its address cannot be compared.
            if (std::any_of(listed.value->begin(), listed.value->end(),
                            [](const BrowserAutomation::Tab& tab) { return tab.url.isEmpty(); }))
                return Result{Status::Unavailable, {}};
            int closed = 0;
            for (const BrowserAutomation::Tab& tab : duplicateTabs(*listed.value)) {
                const Status status = automation.closeTab(target, tab);
                if (status != Status::Done)
                    return closed ? Result{Status::Done, closed} : Result{status, {}};
                ++closed;
            }
            return Result{Status::Done, closed};
        },
        kCloseTimeout, false, context, std::move(done));
}

void BrowserBridge::activateTab(const Tab& tab) {
    const BrowserAutomation::Tab wanted{tab.window, tab.index, tab.title, tab.url, tab.handle};
    request<bool>(
        [wanted](BrowserAutomation& automation, const BrowserTarget& target) {
            const Status status = automation.activateTab(target, wanted);
            // The value is a mere filler; request() passes it on when the status is Done and gives
            // none otherwise.
            return BrowserAutomation::Result<bool>{status, true};
        },
        kListTimeout, false, this,
        [this](std::optional<bool> activated) {
            if (!activated) return;
            // The window comes forward once the right tab is showing, and not at all if the tab
            // could not be reached.
            if (const auto app = m_lastFrontApp ? m_lastFrontApp : targetApp())
                Platform::get<Workspace>().activate(app->pid);
        });
}

void BrowserBridge::runJavaScript(const QString& function, const QJsonArray& arguments,
                                  QObject* context,
                                  std::function<void(std::optional<QString>)> done) {
    // Only some browsers take scripts here: their absence is no problem to
    // show, the caller falls back.
    request<std::optional<QString>>(
        [function, arguments](BrowserAutomation& automation, const BrowserTarget& target) {
            return automation.callFunction(target, function, arguments);
        },
        kScriptTimeout, false, context,
        [done](std::optional<std::optional<QString>> result) {
            // Two kinds of none become one: the call did not succeed, or the function ran and
            // returned no text. The caller cannot tell them apart.
            done(result ? *result : std::nullopt);
        });
}

// Asks the system's media players instead of the page, so it needs no script. It does not pass
// through requestResult(), so the problem text is not touched.
void BrowserBridge::playerVideoState(
    QObject* context, std::function<void(std::optional<BrowserScripts::VideoState>)> done) {
    const auto target = scriptTarget(kScriptTimeout);
    if (!target || !m_page) {
        done(std::nullopt);
        return;
    }
    QPointer<QObject> requester(context);
    m_scriptQueue.run<std::optional<BrowserScripts::VideoState>>(
        this,
        [pid = target->pid, page = *m_page] {
            return playerVideoState(Platform::get<NowPlayingInfo>().players().items, pid, page);
        },
        [requester, done](std::optional<BrowserScripts::VideoState> state) {
            if (requester) done(state);
        });
}

// The first player of that process that shows the page. A player that gives an address is judged
// by it alone, and it must be equal.
std::optional<BrowserScripts::VideoState> BrowserBridge::playerVideoState(
    const QList<NowPlayingItem>& players, qint64 pid, const Page& page) {
    for (const NowPlayingItem& item : players) {
        if (item.pid != pid) continue;
        // Without an address the title decides: "Clip" fits the page titles "Clip" and "Clip -
        // YouTube", but not "Clip 2". An empty title fits nothing.
        const bool samePage = item.url.isEmpty()
                                  ? !item.title.isEmpty() &&
                                        (item.title == page.title ||
                                         page.title.startsWith(item.title + QStringLiteral(" - ")))
                                  : item.url == page.url;
        if (samePage) return BrowserScripts::VideoState{item.position, item.duration, item.rate};
    }
    return std::nullopt;
}

// More than a question: it tries to leave the field and reports how that went. The separate queue
// keeps a shortcut from waiting behind a page text, which may take up to 20 s.
void BrowserBridge::textFieldState(qint64 pid, std::function<void(FieldFocus)> done) {
    m_focusQueue.run<FieldFocus>(
        this,
        [pid] { return Platform::get<BrowserAutomation>().leaveTextField(pid, kFieldTimeout); },
        std::move(done));
}

void BrowserBridge::waitForScripts() {
    // An answer may ask once more (the media player after a refused script).
    for (int round = 0; round < 2; ++round) {
        // The field check goes first, as its answer may start a script. sendPostedEvents() then
        // delivers the answers without running the event loop, and what they ask for is done in
        // the second round.
        m_focusQueue.drain();
        m_scriptQueue.drain();
        QCoreApplication::sendPostedEvents(this);
    }
}

// --- Shortcuts --------------------------------------------------------------

std::optional<CompanionAction> BrowserBridge::actionForID(const QString& id) const {
    // Looked up at each call, since the same id can mean another key in another browser or on
    // another site.
    return BrowserShortcuts::action(id, m_browser, pageSite());
}

void BrowserBridge::performCommand(const QString& id) {
    // An unknown id does nothing; an action known but not available gets a notice from perform().
    if (const auto action = actionForID(id)) perform(*action);
}

void BrowserBridge::perform(const CompanionAction& action) {
    const auto app = m_lastFrontApp ? m_lastFrontApp : targetApp();
    if (!app) return;
    // Told to the user before any window is moved, so a missing shortcut does not bring the
    // browser forward.
    if (!action.available) {
        setKeyNotice(QString("%1 nie ma skrótu dla polecenia „%2”").arg(m_appName, action.title));
        return;
    }
    const qint64 pid = app->pid;
    // Action and pid are held by value, as the key may be typed after this call has returned.
    const auto send = [this, action, pid] { typeShortcut(action, pid); };
    const auto step = [this, action, pid, send] {
        // A shortcut meant for the page would be typed as text if a field had the focus, so the
        // field is left first.
        if (BrowserShortcuts::needsPageFocus(action))
            sendAfterLeavingTextField(pid, send);
        else
            send();
    };
    Workspace& workspace = Platform::get<Workspace>();
    const auto front = workspace.frontApplication();
    // Already in front: no pause is needed.
    if (front && front->pid == pid) {
        step();
        return;
    }
    // Whether or not the browser came, the key follows; the key path itself
    // types nothing into another application.
    workspace.activate(pid);
    Platform::get<Clock>().after(kSendAfterActivation, this, step);
}

void BrowserBridge::sendAfterLeavingTextField(qint64 pid, std::function<void()> send) {
    textFieldState(pid, [this, pid, send](FieldFocus focus) {
        const auto escapeThenSend = [this, pid, send] {
            // The outcome of Escape is not looked at: the shortcut follows 0.1 s later either way.
            KeyStrokes::shared().type({{kEscape, 0}}, pid, this, [this, send](bool) {
                Platform::get<Clock>().after(kSendAfterEscape, this, send);
            });
        };
        switch (focus) {
            case FieldFocus::NotInField:
                send();
                return;
            case FieldFocus::LeftField:
                Platform::get<Clock>().after(kSendAfterLeavingField, this, send);
                return;
            case FieldFocus::StillInField:
                // A site's own application takes no script.
                if (m_fixedSite) {
                    escapeThenSend();
                    return;
                }
                // A returned text means that the script ran, and the key goes at once. None also
                // covers browsers that take no scripts, so Escape is the way out for them.
                runJavaScript(BrowserScripts::blurFunction, {}, this,
                              [send, escapeThenSend](std::optional<QString> result) {
                                  if (result)
                                      send();
                                  else
                                      escapeThenSend();
                              });
                return;
        }
    });
}

// The last step of each path. A key that was typed clears the notice of an earlier failure; one
// that was not leaves a message naming the browser.
void BrowserBridge::typeShortcut(const CompanionAction& action, qint64 pid) {
    KeyStrokes::shared().type({{action.key, action.flags}}, pid, this, [this](bool typed) {
        setKeyNotice(
            typed ? QString()
                  : QString("Nie wysłano skrótu: okno %1 nie wyszło na wierzch").arg(m_appName));
    });
}
