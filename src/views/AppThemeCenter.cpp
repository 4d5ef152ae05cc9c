/*
 * Chooses the accent theme from the open tab and the application or page it serves, and publishes
 * it. Signals from the bridges, the site colours and the user defaults all lead to refreshSoon,
 * which folds them into one queued refresh. That refresh stores the result in AppTheme, starts or
 * stops the sampling timer and emits themeChanged when the id differs. Sampling closes the loop:
 * colours it finds come back through the SiteColors signals and cause another refresh.
 */
#include "views/AppThemeCenter.h"

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/SiteColors.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"
#include "platform/UserDefaults.h"

namespace {

bool themesOn() {
    return Settings::appThemes.value();
}

QString writersThemeId() {
    const WritersBridge& writers = WritersBridge::shared();
    const QString app = writers.appName().toLower();
    switch (writers.mode()) {
        case WritersBridge::Mode::Docs:
            return app.contains(u"pages") ? QStringLiteral("pages") : QStringLiteral("word");
        case WritersBridge::Mode::Sheets:
            return app.contains(u"numbers") ? QStringLiteral("numbers") : QStringLiteral("excel");
        case WritersBridge::Mode::Slides:
            return app.contains(u"keynote") ? QStringLiteral("keynote") : QStringLiteral("ppt");
        case WritersBridge::Mode::Pdf:
            return QStringLiteral("pdf");
    }
    return {};
}

QString siteThemeId(BrowserBridge::Site site) {
    switch (site) {
        case BrowserBridge::Site::Youtube:
            return QStringLiteral("yt");
        case BrowserBridge::Site::Netflix:
            return QStringLiteral("nf");
        case BrowserBridge::Site::X:
            return QStringLiteral("x");
        case BrowserBridge::Site::Github:
            return QStringLiteral("gh");
        case BrowserBridge::Site::Facebook:
            return QStringLiteral("fb");
        case BrowserBridge::Site::Instagram:
            return QStringLiteral("ig");
        case BrowserBridge::Site::Generic:
            break;
    }
    return {};
}

// "page-H-S-B": hue in 36 steps, saturation and brightness in 4, so colours
// that differ only a little share one id.
QString pageThemeId(const QColor& color) {
    // The casts cut off fractions: a hue of 0.5, saturation of 0.6 and brightness of 0.9 give
    // "page-18-2-3". Since refresh compares ids, colours within one step cause no themeChanged.
    const AppTheme::Hsb hsb = AppTheme::hsbOf(color);
    return QStringLiteral("page-%1-%2-%3")
        .arg(int(hsb.hue * 36))
        .arg(int(hsb.saturation * 4))
        .arg(int(hsb.brightness * 4));
}

std::optional<AppTheme> browserTheme() {
    const BrowserBridge& browser = BrowserBridge::shared();
    // The first match wins: a built-in site, then the colour known for the host, then the colour
    // sampled from the page, then the browser's own theme. The page is dereferenced only once a
    // host is known.
    if (const auto host = browser.pageHost()) {
        const QString site = siteThemeId(BrowserBridge::siteForHost(*host));
        if (!site.isEmpty()) return AppTheme::builtIn(site);
        SiteColors& colors = SiteColors::shared();
        if (const auto color = colors.colorForHost(*host))
            return AppTheme::fromSiteColor(QStringLiteral("site-") + *host, *color);
        if (const auto color = colors.pageColorForHost(browser.page()->url))
            return AppTheme::fromSiteColor(pageThemeId(*color), *color);
    }
    // Reached without a host, or while no colour is known for it. A browser other than Chrome
    // takes the "safari" theme.
    return AppTheme::builtIn(browser.browser() == BrowserBridge::Browser::Chrome
                                 ? QStringLiteral("chrome")
                                 : QStringLiteral("safari"));
}

}  // namespace

AppThemeCenter& AppThemeCenter::shared() {
    return ServiceRegistry::get<AppThemeCenter>();
}

AppThemeCenter::AppThemeCenter() {
    BrowserBridge& browser = BrowserBridge::shared();
    LogicBridge& logic = LogicBridge::shared();
    WritersBridge& writers = WritersBridge::shared();
    SiteColors& colors = SiteColors::shared();
    connect(&browser, &BrowserBridge::pageChanged, this, &AppThemeCenter::refreshSoon);
    connect(&browser, &BrowserBridge::browserChanged, this, &AppThemeCenter::refreshSoon);
    connect(&logic, &LogicBridge::dawChanged, this, &AppThemeCenter::refreshSoon);
    connect(&writers, &WritersBridge::modeChanged, this, &AppThemeCenter::refreshSoon);
    connect(&writers, &WritersBridge::appNameChanged, this, &AppThemeCenter::refreshSoon);
    connect(&colors, &SiteColors::colorsChanged, this, &AppThemeCenter::refreshSoon);
    connect(&colors, &SiteColors::pageColorsChanged, this, &AppThemeCenter::refreshSoon);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            &AppThemeCenter::refreshSoon);
    connect(&browser, &BrowserBridge::pageChanged, this, &AppThemeCenter::scheduleSiteSampling);
    // The accent that views bind to follows the theme.
    connect(this, &AppThemeCenter::themeChanged, &Accent::shared(), &Accent::changed);

    // The refresh is queued and so runs after this constructor has set m_samplingTimer, which
    // refresh dereferences. Calling refresh directly here would use a null pointer.
    refreshSoon();
    scheduleSiteSampling();
    // Sampling is costly, so it runs only while it can change the accent:
    // each refresh starts or stops the timer.
    m_samplingTimer = Platform::get<Clock>().every(5, 0, this, [this] { sampleSiteIfNeeded(); });
    // Stopped until the queued refresh finds that sampling is needed.
    m_samplingTimer->stop();
}

void AppThemeCenter::setTab(NotchState* notch, std::optional<NotchTab::Tab> tab) {
    // Drops this notch's old entry and those of destroyed notches, so that the append below moves
    // the notch to the end: with A and B open, a report from A leaves B, A. The theme itself is
    // chosen at the next refresh.
    m_openTabs.removeIf(
        [notch](const auto& entry) { return !entry.first || entry.first == notch; });
    if (!tab) return;
    m_openTabs.append({notch, *tab});
    // A notch whose screen goes away while open no longer chooses the theme.
    connect(notch, &QObject::destroyed, this, &AppThemeCenter::refreshSoon, Qt::UniqueConnection);
}

std::optional<NotchTab::Tab> AppThemeCenter::tab() const {
    // Walks back from the latest report and passes over notches destroyed since, whose pointers
    // have become null.
    for (auto it = m_openTabs.crbegin(); it != m_openTabs.crend(); ++it)
        if (it->first) return it->second;
    return std::nullopt;
}

void AppThemeCenter::refresh() {
    const auto openTab = tab();
    const std::optional<AppTheme> next =
        themesOn() && openTab ? themeFor(*openTab) : std::optional<AppTheme>();
    // Set before themeChanged goes out, so listeners that read AppTheme::current find the new
    // theme.
    AppTheme::setCurrent(next);
    // An active timer is left alone; restarting it at each refresh would keep pushing the next
    // sample back.
    if (!needsSiteSampling())
        m_samplingTimer->stop();
    else if (!m_samplingTimer->isActive())
        m_samplingTimer->start(5, true);
    // Two absent themes count as the same, as do two with equal ids; one absent and one present do
    // not.
    const bool same = (!next && !m_theme) || (next && m_theme && next->id == m_theme->id);
    if (same) return;
    m_theme = next;
    emit themeChanged();
}

void AppThemeCenter::refreshSoon() {
    // A burst of signals costs one refresh: the first queues it and the others return here.
    if (m_refreshQueued) return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so a change announced while it runs can queue another
            // pass.
            m_refreshQueued = false;
            refresh();
        },
        Qt::QueuedConnection);
}

std::optional<AppTheme> AppThemeCenter::themeFor(NotchTab::Tab tab) {
    switch (tab) {
        case NotchTab::Tab::Editors:
            return AppTheme::builtIn(QStringLiteral("fcp"));
        case NotchTab::Tab::Designers:
            return AppTheme::builtIn(QStringLiteral("pxm"));
        case NotchTab::Tab::Musicians:
            return AppTheme::builtIn(LogicBridge::shared().daw() == LogicBridge::DAW::Fl
                                         ? QStringLiteral("fl")
                                         : QStringLiteral("logic"));
        case NotchTab::Tab::Writers:
            return AppTheme::builtIn(writersThemeId());
        case NotchTab::Tab::Browser:
            return browserTheme();
        // Tabs not listed above have no theme, which leaves the accent to the skin.
        default:
            return std::nullopt;
    }
}

bool AppThemeCenter::needsSiteSampling() const {
    // With no open tab the optional is empty and differs from Browser, so this returns false as
    // well.
    if (tab() != NotchTab::Tab::Browser) return false;
    // Built-in sites have fixed colours and need no sample. Without a host this check is passed
    // over and the setting alone decides.
    if (const auto host = BrowserBridge::shared().pageHost();
        host && BrowserBridge::siteForHost(*host) != BrowserBridge::Site::Generic)
        return false;
    return themesOn();
}

void AppThemeCenter::sampleSiteIfNeeded() {
    // Asked again at the moment of firing, because the tab, the page or the setting may have
    // changed since the delay began.
    if (needsSiteSampling()) SiteColors::shared().samplePageIfDue();
}

void AppThemeCenter::scheduleSiteSampling() {
    Clock& clock = Platform::get<Clock>();
    // The early sample gives a quick accent, the later one catches colours that appear as the page
    // loads.
    clock.after(0.6, this, [this] { sampleSiteIfNeeded(); });
    clock.after(2.5, this, [this] { sampleSiteIfNeeded(); });
}
