/*
 * Drives the shared BrowserBridge against a FakePlatform and checks both what it publishes about
 * the browser in front and what it asks of the browser automation. A test sets the fake's answers,
 * brings an application to the front, starts the bridge, then moves the fake clock or changes the
 * front application. Requests are answered asynchronously, so settle() comes before the results
 * are read. The fake records the requests it gets, and taking that record empties it, which lets a
 * test count what one step caused. The shortcut tests build on the same fixture and compare the
 * keys that went down, including how long they were held back.
 */
#include <gtest/gtest.h>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/BrowserScripts.h"
#include "companions/common/FrontChanged.h"
#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "support/QtPrinters.h"

namespace {

using Site = BrowserBridge::Site;
using Browser = BrowserBridge::Browser;
using Page = BrowserBridge::Page;
using Status = BrowserAutomation::Status;
using Focus = BrowserAutomation::FieldFocus;
using Event = FakeKeySender::Event;
using namespace Modifier;

// Chromium and the two web applications below share pid 50, so a pid alone cannot tell them apart.
// The identifier and the window instance differ, while the window class is the same.
const RunningApplication kChromium{"Chromium", "chromium", 50, "Chromium", "chromium"};
const RunningApplication kFirefox{"Firefox ESR", "firefox-esr", 51, "firefox-esr", "Navigator"};
// A web application saved from Chromium: the browser's class, its own instance.
const RunningApplication kXApp{"X", "chrome-abc-Default", 50, "Chromium", "crx_abc"};
// A web application whose name belongs to no known site. It shares Chromium's window class, yet it
// must not count as a browser.
const RunningApplication kNotesApp{"Notatki", "chrome-def-Default", 50, "Chromium", "crx_def"};
const RunningApplication kTerminal{"Terminal", "xterm", 70, "XTerm", "xterm"};

// The platform is declared first, so it exists before the constructor body uses it and is
// destroyed after the observer's context.
class BrowserBridgeTest : public testing::Test {
protected:
    BrowserBridgeTest() {
        // The observer is in place before a test starts the bridge, so the notice that comes with
        // the start is counted too. Tests that look at later notices compare with a count taken
        // beforehand.
        platform.notifications.addObserver(frontChangedNotification, &context,
                                           [this](const Notification&) { ++frontSignals; });
        // The default page for tests that set none. The bridge reports its host as github.com,
        // without the www prefix.
        platform.browser.page = Page{"https://www.github.com/owner/repo", "Repo"};
    }

    BrowserBridge& bridge() { return BrowserBridge::shared(); }
    // The requests so far have run and been published.
    void settle() {
        // Scripts come before strokes because a site key may be sent only after the browser has
        // answered whether a page field holds the focus. The other order could find no stroke
        // waiting and return before the key was queued.
        bridge().waitForScripts();
        KeyStrokes::shared().waitForStrokes();
    }
    // Names the requests since the last look and empties the record. A bare call with its result
    // unused is how tests discard earlier requests before the step they measure.
    QStringList asked() {
        QStringList what;
        for (const auto& call : platform.browser.takeCalls()) what.append(call.what);
        return what;
    }

    FakePlatform platform;
    QObject context;
    int frontSignals = 0;
};

// Follows one browser through start, poll and loss of the front. The first reading needs no clock
// step; the second comes after two seconds. With the terminal in front the poll stops, but the
// page and the browser last seen remain for later commands to use.
TEST_F(BrowserBridgeTest, ABrowserInFrontIsReadEveryTwoSecondsAndLeftAloneOtherwise) {
    platform.workspace.activate(kChromium);
    bridge().start();
    EXPECT_TRUE(bridge().running());
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(bridge().browser(), Browser::Chrome);
    EXPECT_EQ(bridge().appName(), "Chromium");
    EXPECT_TRUE(bridge().isPollingPage());
    EXPECT_TRUE(bridge().workTimer().active());
    EXPECT_EQ(frontSignals, 1);
    settle();
    EXPECT_EQ(bridge().page(), (Page{"https://www.github.com/owner/repo", "Repo"}));
    EXPECT_EQ(bridge().pageHost(), "github.com");
    EXPECT_EQ(bridge().pageSite(), Site::Github);
    EXPECT_EQ(bridge().workProject(), "github.com");
    EXPECT_EQ(asked(), QStringList{"frontPage"});

    platform.browser.page = Page{"https://example.org/", "Przykład"};
    platform.clock.advance(2);
    settle();
    EXPECT_EQ(bridge().pageTitle(), "Przykład");

    // Kept as a starting count, so the check below sees exactly one more notice for leaving the
    // browser, whatever was posted before.
    const int signalsInFront = frontSignals;
    platform.workspace.activate(kTerminal);
    EXPECT_FALSE(bridge().frontmost());
    EXPECT_FALSE(bridge().isPollingPage());
    EXPECT_FALSE(bridge().workTimer().active());
    EXPECT_EQ(frontSignals, signalsInFront + 1);
    // Drops the readings made while Chromium was in front. The ten seconds that follow would hold
    // five poll intervals, so an empty record shows that the poll really stopped.
    asked();
    platform.clock.advance(10);
    settle();
    EXPECT_EQ(asked(), QStringList());
    // The last page and browser stay.
    EXPECT_EQ(bridge().pageTitle(), "Przykład");
    EXPECT_EQ(bridge().lastFrontApp(), kChromium);
    EXPECT_EQ(bridge().targetApp(), kChromium);
}

// Three polls come due without settle() between them. The first sends a request, and the second
// and third find it still unanswered and send nothing, so six seconds leave one frontPage in the
// record instead of three.
TEST_F(BrowserBridgeTest, APollWaitsForTheReadingStillUnanswered) {
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    asked();
    // Unanswered until the main loop runs again: a slow page, as far as the
    // polls can tell.
    platform.clock.advance(2);
    platform.clock.advance(2);
    platform.clock.advance(2);
    settle();
    EXPECT_EQ(asked(), QStringList{"frontPage"});
    // With the answer in, the next interval asks again. Skipped polls must not leave the bridge
    // waiting for good.
    platform.clock.advance(2);
    settle();
    EXPECT_EQ(asked(), QStringList{"frontPage"});
}

// The front notice is about a browser being in front or not, so going from Chromium to Firefox
// posts none. The poll still restarts: one reading goes to Firefox without moving the clock, and
// its target carries pid 51 rather than 50.
TEST_F(BrowserBridgeTest, SwitchingBetweenBrowsersRestartsThePollWithoutANotice) {
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    const int signalsBefore = frontSignals;
    asked();
    platform.workspace.launch(kFirefox);
    platform.workspace.activate(kFirefox);
    settle();
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_EQ(frontSignals, signalsBefore);
    EXPECT_EQ(bridge().browser(), Browser::Firefox);
    EXPECT_EQ(bridge().lastFrontApp(), kFirefox);
    const auto calls = platform.browser.takeCalls();
    // The size is asserted before the element is used, so a missing request ends the test instead
    // of reading past the list.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].target.pid, kFirefox.pid);
}

// For a web application of a known site the page is made up from the site itself, here the address
// and name of X. Nothing is polled and a request for the page text is refused, so the automation
// record stays empty throughout.
TEST_F(BrowserBridgeTest, ASiteApplicationStandsForItsSiteAndRunsNoScripts) {
    platform.workspace.activate(kXApp);
    bridge().start();
    settle();
    EXPECT_TRUE(bridge().frontmost());
    EXPECT_TRUE(bridge().running());
    EXPECT_EQ(bridge().fixedSite(), Site::X);
    EXPECT_EQ(bridge().browser(), Browser::Chrome);
    EXPECT_EQ(bridge().page(), (Page{"https://x.com/", "X"}));
    EXPECT_FALSE(bridge().isPollingPage());
    // Starts with a value so that an answer of nullopt can be told from a callback that did not
    // run. The check comes before settle(), which means the refusal is delivered during the call
    // itself.
    std::optional<QString> text = "unset";
    bridge().pageText(&context, [&](std::optional<QString> t) { text = t; });
    EXPECT_EQ(text, std::nullopt);
    settle();
    EXPECT_EQ(asked(), QStringList());

    // Alone, it keeps the tab only while it is in front.
    platform.workspace.terminate(kXApp);
    platform.workspace.activate(kTerminal);
    EXPECT_FALSE(bridge().running());
}

// A browser process whose window list is empty does not count as running. The state is worked out
// again on the workspace's windowsChanged signal, not on a timer, so a window that appears
// unannounced goes unnoticed even after sixty seconds.
TEST_F(BrowserBridgeTest, ABrowserWithoutWindowsDoesNotRun) {
    platform.workspace.windows.insert(kChromium.pid, QList<AppWindow>{});
    platform.workspace.launch(kChromium);
    platform.workspace.activate(kTerminal);
    bridge().start();
    EXPECT_FALSE(bridge().running());
    // Taking the entry out differs from storing an empty list: without an entry the fake browser
    // counts as having a window, as the last check shows.
    platform.workspace.windows.remove(kChromium.pid);
    platform.clock.advance(60);
    EXPECT_FALSE(bridge().running()) << "no poll: only an announced change is heard";
    emit platform.workspace.windowsChanged();
    EXPECT_TRUE(bridge().running());
}

// An application counts as a browser when it is an ordinary browser or stands for a known site. A
// saved web application of some other site must fail both checks even though its window class is
// the browser's own.
TEST(BrowserApplications, WebApplicationsCountOnlyForKnownSites) {
    struct Case {
        RunningApplication app;
        std::optional<Site> site;
        bool browser;
    };
    // Names are matched with care: Twitter Lite stands for X, while Xylophone, which merely begins
    // with that letter, does not. Pinned says nothing in its name, so its site has to come from
    // the end of its identifier. Entries with three values leave the window class and instance at
    // their defaults.
    const Case cases[] = {
        {kChromium, std::nullopt, true},
        {kFirefox, std::nullopt, true},
        {kXApp, Site::X, true},
        {kNotesApp, std::nullopt, false},
        {{"Twitter Lite", "chrome-t-Default", 9, "Chromium", "crx_t"}, Site::X, true},
        {{"Xylophone", "chrome-y-Default", 9, "Chromium", "crx_y"}, std::nullopt, false},
        {{"YouTube Music", "chrome-m-Default", 9, "Chromium", "crx_m"}, Site::Youtube, true},
        {{"Facebook", "com.facebook.Facebook", 9}, Site::Facebook, true},
        {{"Instagram", "com.burbn.instagram", 9}, Site::Instagram, true},
        {{"Pinned", "com.google.Chrome.app.github", 9}, Site::Github, true},
        {kTerminal, std::nullopt, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowserBridge::fixedSiteForApp(c.app), c.site) << c.app.name.toStdString();
        EXPECT_EQ(BrowserBridge::isBrowserApp(c.app), c.browser) << c.app.name.toStdString();
    }
    // This entry has just a name, an identifier and a pid, and is taken for the Safari kind. The X
    // application above, with Chromium's window class, is taken for the Chrome kind.
    EXPECT_EQ(BrowserBridge::browserKindOf({"Facebook", "com.facebook.Facebook", 9}),
              Browser::Safari);
    EXPECT_EQ(BrowserBridge::browserKindOf(kFirefox), Browser::Firefox);
}

// autoTab() is called after each change of the front application. With the browser in front it
// stores the current tab, Radio, and shows Browser; with the terminal in front it puts Radio back.
TEST_F(BrowserBridgeTest, AutoTabFollowsTheBrowserAndRemembersTheTabBefore) {
    NotchState state{NotchState::Geometry{QSizeF(0, 0), false}};
    state.setTab(NotchTab::Tab::Radio);
    platform.workspace.activate(kChromium);
    bridge().start();
    bridge().autoTab(state);
    EXPECT_EQ(state.tab(), NotchTab::Tab::Browser);
    EXPECT_TRUE(bridge().shouldAutoPin());
    platform.workspace.activate(kTerminal);
    bridge().autoTab(state);
    EXPECT_EQ(state.tab(), NotchTab::Tab::Radio);

    // With the setting off, a browser in front no longer asks for the pin, so the setting
    // outweighs the front application.
    Settings::browserAutoPin.set(false);
    platform.workspace.activate(kChromium);
    EXPECT_FALSE(bridge().shouldAutoPin());
}

// Walks one hint through three answers. Unavailable sets a text naming the browser, Failed two
// seconds later leaves that text alone, and Done clears it and brings the page. Until the first
// success there is no page at all.
TEST_F(BrowserBridgeTest, AReadTheBrowserCannotServeShowsTheHintUntilOneSucceeds) {
    platform.workspace.activate(kFirefox);
    platform.browser.status = Status::Unavailable;
    bridge().start();
    settle();
    EXPECT_TRUE(bridge().problem().contains("Firefox ESR")) << bridge().problem().toStdString();
    EXPECT_EQ(bridge().page(), std::nullopt);

    // A late answer leaves the hint as it is.
    platform.browser.status = Status::Failed;
    platform.clock.advance(2);
    settle();
    EXPECT_FALSE(bridge().problem().isEmpty());

    platform.browser.status = Status::Done;
    platform.clock.advance(2);
    settle();
    EXPECT_TRUE(bridge().problem().isEmpty());
    EXPECT_EQ(bridge().pageHost(), "github.com");
}

// TooLarge has its own text, separate from the hint about a browser that cannot be read. One
// successful poll is enough to remove it.
TEST_F(BrowserBridgeTest, APageTooLargeToReadSaysSoUntilAReadSucceeds) {
    platform.workspace.activate(kChromium);
    platform.browser.status = Status::TooLarge;
    bridge().start();
    settle();
    EXPECT_TRUE(bridge().problem().startsWith("Strona jest zbyt duża"))
        << bridge().problem().toStdString();
    platform.browser.status = Status::Done;
    platform.clock.advance(2);
    settle();
    EXPECT_TRUE(bridge().problem().isEmpty());
}

// A heavy page the browser is still taking in is no sign that its pages
// cannot be read.
TEST_F(BrowserBridgeTest, APageStillTakenInIsBusyNotUnavailable) {
    platform.workspace.activate(kChromium);
    platform.browser.status = Status::Unavailable;
    bridge().start();
    settle();
    EXPECT_FALSE(bridge().problem().isEmpty());
    // Busy differs from Failed: it clears the earlier hint and raises pageBusy() instead. The flag
    // falls again with the next reading that succeeds.
    platform.browser.status = Status::Busy;
    platform.clock.advance(2);
    settle();
    EXPECT_TRUE(bridge().problem().isEmpty()) << bridge().problem().toStdString();
    EXPECT_TRUE(bridge().pageBusy());
    platform.browser.status = Status::Done;
    platform.clock.advance(2);
    settle();
    EXPECT_FALSE(bridge().pageBusy());
    EXPECT_EQ(bridge().pageHost(), "github.com");
}

TEST_F(BrowserBridgeTest, AnAnswerWithoutAddressKeepsTheLastPageAndLongAnswersAreCapped) {
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    // An answer that came through but holds no address is not taken as a page. The title of the
    // previous reading, Repo, therefore stays.
    platform.browser.page = Page{"", ""};
    platform.clock.advance(2);
    settle();
    EXPECT_EQ(bridge().pageTitle(), "Repo");

    // The address is 13 + 20000 = 20013 characters and is cut to 8192; the title of 5000 is cut to
    // 1000. A page cannot make the bridge hold strings of its own chosen length.
    platform.browser.page = Page{"https://a.pl/" + QString(20000, 'a'), QString(5000, 't')};
    platform.clock.advance(2);
    settle();
    EXPECT_EQ(bridge().pageURL().size(), 8192);
    EXPECT_EQ(bridge().pageTitle().size(), 1000);
}

// The port travels with each request's target. It is absent while the setting is off, present for
// Chromium once it is on, and absent again for Firefox although the setting has not changed.
TEST_F(BrowserBridgeTest, TheDevToolsLinkIsOfferedOnlyForChromiumWhenTurnedOn) {
    platform.workspace.launch(kFirefox);
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    EXPECT_EQ(platform.browser.takeCalls().value(0).target.devToolsPort, std::nullopt);

    Settings::browserDevTools.set(true);
    Settings::browserDevToolsPort.set(qint64(9333));
    // The settings were changed after start(). A direct reading shows that the port is looked up
    // for the new request, with no restart of the bridge.
    bridge().fetchFrontPage();
    settle();
    EXPECT_EQ(platform.browser.takeCalls().value(0).target.devToolsPort, 9333);

    platform.workspace.activate(kFirefox);
    settle();
    EXPECT_EQ(platform.browser.takeCalls().value(0).target.devToolsPort, std::nullopt);
}

// The list is asked for while the terminal is in front, so it has to go to the browser followed
// last. A tab's id joins its window and index: window 2, index 3 becomes 2-3, with or without an
// address.
TEST_F(BrowserBridgeTest, TabsComeWithTheirIdsAndActivationBringsTheBrowserForward) {
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "Pierwsza", "https://a.pl/", "A1"}, {2, 3, "Trzecia", "", ""}};
    platform.workspace.launch(kChromium);
    platform.workspace.activate(kChromium);
    bridge().start();
    platform.workspace.activate(kTerminal);
    QList<BrowserBridge::Tab> tabs;
    bridge().tabList(&context, [&](QList<BrowserBridge::Tab> list) { tabs = list; });
    settle();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0], (BrowserBridge::Tab{"1-1", 1, 1, "Pierwsza", "https://a.pl/", "A1"}));
    EXPECT_EQ(tabs[1].id, "2-3");

    // Clears what the setup left, so the pid and the requests below belong to activateTab() alone.
    platform.workspace.activatedPids.clear();
    asked();
    bridge().activateTab(tabs[0]);
    settle();
    const auto calls = platform.browser.takeCalls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls[0].what, "activate");
    // For an activation the fake records the tab's handle in the function field, so A1 here means
    // the first tab was named by its handle.
    EXPECT_EQ(calls[0].function, "A1");
    EXPECT_EQ(platform.workspace.activatedPids, QList<qint64>{kChromium.pid});
    // The browser in front again, its page is read.
    EXPECT_EQ(calls.value(1).what, "frontPage");
}

// The first tab with an address stays, across windows too. Scanning keeps 1-1 and 2-2 and marks
// 2-1, 2-3 and 3-1. Inside window 2 the later tab goes first, because closing index 1 would shift
// index 3 down to 2. Addresses are compared as written, so the capital A in 2-4 makes it a
// different one.
TEST(BrowserDuplicateTabs, LaterTabsWithTheSameAddressCloseFromTheEndOfEachWindow) {
    using Tab = BrowserAutomation::Tab;
    // The handle repeats the window and index, so the expected list below can be read directly as
    // positions.
    const auto tab = [](int window, int index, const QString& url) {
        return Tab{window, index, {}, url, QString("%1-%2").arg(window).arg(index)};
    };
    const QString a = "https://a.pl/";
    const QString b = "https://b.pl/";
    // Window 1 holds A; window 2 holds A, B, A, and a differently written A.
    const QList<Tab> tabs{
        tab(1, 1, a), tab(2, 1, a), tab(2, 2, b), tab(2, 3, a), tab(2, 4, "https://A.pl/"),
        tab(3, 1, b)};
    QStringList closed;
    for (const Tab& t : BrowserBridge::duplicateTabs(tabs)) closed.append(t.handle);
    EXPECT_EQ(closed, (QStringList{"2-3", "2-1", "3-1"}));
    EXPECT_TRUE(BrowserBridge::duplicateTabs({tab(1, 1, a), tab(1, 2, b)}).isEmpty());
}

// Covers the three outcomes: a count of closed tabs, nullopt when closing failed, and nullopt when
// some address is missing. In the last case two tabs could be the same page without the bridge
// being able to tell.
TEST_F(BrowserBridgeTest, DuplicateTabsCloseOnlyWhereEveryAddressIsKnown) {
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    asked();
    const auto closeDuplicates = [this] {
        // Starts at -1, which is neither a count nor nullopt, so a callback that did not run
        // cannot pass for an answer.
        std::optional<int> closed = -1;
        bridge().closeDuplicateTabs(&context, [&](std::optional<int> n) { closed = n; });
        settle();
        return closed;
    };
    platform.browser.tabList = QList<BrowserAutomation::Tab>{{1, 1, "A", "https://a.pl/", "T1"},
                                                             {1, 2, "B", "https://b.pl/", "T2"},
                                                             {1, 3, "A", "https://a.pl/", "T3"}};
    EXPECT_EQ(closeDuplicates(), 1);
    const auto calls = platform.browser.takeCalls();
    // One request reads the tabs and one closes T3, the later copy of the first address. T1 and T2
    // are left alone.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].what, "close");
    EXPECT_EQ(calls[1].function, "T3");
    EXPECT_EQ(calls[1].target.timeout, 6.0);

    platform.browser.closeStatus = Status::Failed;
    EXPECT_EQ(closeDuplicates(), std::nullopt);

    // The accessible tree names only the tab on show: nothing is closed.
    platform.browser.closeStatus = Status::Done;
    platform.browser.tabList =
        QList<BrowserAutomation::Tab>{{1, 1, "A", "https://a.pl/", ""}, {1, 2, "A", "", ""}};
    // Empties the record of the two earlier rounds, so the single tabs entry below shows that no
    // close followed it.
    asked();
    EXPECT_EQ(closeDuplicates(), std::nullopt);
    EXPECT_EQ(asked(), QStringList{"tabs"});
}

// Page scripts get their values as a separate argument list. The answer is nullopt both when the
// browser takes no scripts and when it has quit, but the first sends a request and the second does
// not.
TEST_F(BrowserBridgeTest, ScriptsGetPageValuesAsArgumentsAndNothingAfterTheBrowserQuit) {
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    asked();
    platform.browser.scriptResult = "ok";
    std::optional<QString> result;
    // A string full of quotes and brackets would change the meaning of a script it was pasted
    // into. It must arrive as the same argument, with the function text unchanged.
    const QJsonArray arguments{"\"); alert(1); (\"", 5};
    bridge().runJavaScript("function(a,b){return a}", arguments, &context,
                           [&](std::optional<QString> r) { result = r; });
    settle();
    EXPECT_EQ(result, "ok");
    const auto calls = platform.browser.takeCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].function, "function(a,b){return a}");
    EXPECT_EQ(calls[0].arguments, arguments);

    // A browser that takes no scripts is no problem to show.
    platform.browser.scriptStatus = Status::Unavailable;
    result = "unset";
    bridge().runJavaScript("function(){}", {}, &context,
                           [&](std::optional<QString> r) { result = r; });
    settle();
    EXPECT_EQ(result, std::nullopt);
    EXPECT_TRUE(bridge().problem().isEmpty());

    asked();
    platform.workspace.activate(kTerminal);
    platform.workspace.terminate(kChromium);
    result = "unset";
    bridge().runJavaScript("function(){}", {}, &context,
                           [&](std::optional<QString> r) { result = r; });
    // Checked before settle(): with the browser gone there is nothing to wait for, so the callback
    // runs during the call.
    EXPECT_EQ(result, std::nullopt);
    settle();
    EXPECT_EQ(asked(), QStringList());
}

// With no browser followed, the address goes to the desktop's handler. Once Firefox is followed,
// it goes to that process, pid 51.
TEST_F(BrowserBridgeTest, OpenedAddressesGoToTheBrowserFollowedAndOnlyWebOnes) {
    bridge().openURL(QUrl("https://example.org/a"));
    settle();
    EXPECT_EQ(platform.workspace.openedUrls, QList<QUrl>{QUrl("https://example.org/a")});

    platform.workspace.activate(kFirefox);
    bridge().start();
    bridge().openURL(QUrl("https://example.org/b"));
    settle();
    ASSERT_EQ(platform.workspace.openedWith.size(), 1);
    EXPECT_EQ(platform.workspace.openedWith[0],
              std::pair(QUrl("https://example.org/b"), kFirefox.pid));
    for (const auto& call : platform.browser.takeCalls())
        EXPECT_NE(call.what, "open") << "no link was turned on";

    // Addresses with a file or javascript scheme are dropped without falling back to another way
    // of opening. Both counts stay at one.
    bridge().openURL(QUrl("file:///etc/passwd"));
    bridge().openURL(QUrl("javascript:alert(1)"));
    settle();
    EXPECT_EQ(platform.workspace.openedWith.size(), 1);
    EXPECT_EQ(platform.workspace.openedUrls.size(), 1);
}

// Opening has three ways, tried in order: a new tab through the DevTools link, the browser's
// command line, then the desktop's handler. Each later address here makes one more way fail, and
// the record shows where it ended up.
TEST_F(BrowserBridgeTest, WithTheDevToolsLinkOnAnAddressOpensAsANewTab) {
    Settings::browserDevTools.set(true);
    Settings::browserDevToolsPort.set(qint64(9333));
    platform.workspace.activate(kChromium);
    bridge().start();
    settle();
    platform.browser.takeCalls();
    bridge().openURL(QUrl("https://example.org/a?b=1&c=2"));
    settle();
    const auto calls = platform.browser.takeCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].what, "open");
    // The query must reach the browser whole, with its ampersand neither cut off nor encoded
    // again.
    EXPECT_EQ(calls[0].function, "https://example.org/a?b=1&c=2");
    EXPECT_EQ(calls[0].target.devToolsPort, 9333);
    EXPECT_TRUE(platform.workspace.openedWith.isEmpty());
    EXPECT_EQ(platform.workspace.activatedPids, QList<qint64>{kChromium.pid})
        << "its window comes forward";

    // A link that does not answer: the browser's own command line.
    platform.browser.openStatus = BrowserAutomation::Status::Unavailable;
    bridge().openURL(QUrl("https://example.org/b"));
    settle();
    ASSERT_EQ(platform.workspace.openedWith.size(), 1);
    EXPECT_EQ(platform.workspace.openedWith[0].second, kChromium.pid);
    // And the desktop's handler when that cannot be either.
    platform.workspace.openWithFails = true;
    bridge().openURL(QUrl("https://example.org/c"));
    settle();
    EXPECT_EQ(platform.workspace.openedUrls, QList<QUrl>{QUrl("https://example.org/c")});
}

// --- Shortcuts ----------------------------------------------------------------

class BrowserShortcutDelivery : public BrowserBridgeTest {
protected:
    // Sets the page before the application comes to the front, so the first reading already
    // decides the site and thereby which commands apply. That reading is then dropped from the
    // record. A site application ignores the page, hence the empty address some tests pass.
    void openOn(const RunningApplication& app, const QString& url) {
        platform.browser.page = Page{url, "Strona"};
        platform.workspace.activate(app);
        bridge().start();
        settle();
        asked();
    }
    // The keys that went down, as (key, flags), once typed.
    QList<std::pair<quint16, quint64>> keysDown() {
        // Typing finishes later than the command that asked for it, so the events are read after
        // the strokes are done. Key releases are left out of the result.
        KeyStrokes::shared().waitForStrokes();
        QList<std::pair<quint16, quint64>> keys;
        for (const Event& event : platform.keys.events)
            if (event.down) keys.append({event.key, event.flags});
        return keys;
    }
};

// One command with a modifier gives two key-downs, both carrying the modifier's flag.
TEST_F(BrowserShortcutDelivery, BrowserKeysGoAtOnceWithTheBrowsersOwnKeys) {
    openOn(kChromium, "https://github.com/o/r");
    bridge().performCommand("br.back");
    // Alt+Left here; no focus step for a key with a modifier.
    EXPECT_EQ(keysDown(), (QList<std::pair<quint16, quint64>>{{58, option}, {123, option}}));
    EXPECT_TRUE(platform.browser.focusAsked.isEmpty());
}

// A plain letter typed into a comment box would become text, so the focus is checked first. The
// key waits until the field has been left.
TEST_F(BrowserShortcutDelivery, SiteKeysLeaveAPageFieldFirst) {
    struct Case {
        Focus focus;
        std::optional<QString> blur;  // what the blur script answers
        double wait;                  // until the key goes
        bool escape;
    };
    // Outside a field the key goes at once, and after a field was left it follows 0.05 seconds
    // later. If the focus is still in a field, a blur script that answers lets the key go
    // directly. Without an answer Escape (53) is typed first and the key (37) comes after 0.1
    // seconds.
    const Case cases[] = {
        {Focus::NotInField, {}, 0, false},
        {Focus::LeftField, {}, 0.05, false},
        {Focus::StillInField, QString("blur"), 0, false},
        {Focus::StillInField, std::nullopt, 0.1, true},
    };
    openOn(kChromium, "https://x.com/home");
    for (const Case& c : cases) {
        platform.keys.events.clear();
        platform.browser.focus = c.focus;
        platform.browser.scriptResult = c.blur;
        bridge().performCommand("x.like");
        // Two rounds are needed: the focus answer arrives in the first and may start the blur
        // script, whose own answer needs the second.
        settle();
        settle();
        if (c.wait > 0) {
            const auto before = keysDown();
            EXPECT_EQ(before.contains({37, 0}), false) << int(c.focus);
            platform.clock.advance(c.wait);
            settle();
        }
        QList<std::pair<quint16, quint64>> expected;
        if (c.escape) expected.append({53, 0});
        expected.append({37, 0});
        EXPECT_EQ(keysDown(), expected) << int(c.focus);
    }
    const auto calls = platform.browser.takeCalls();
    // The browser record is not emptied between the cases, so this counts over all four. Just the
    // two with StillInField run the script.
    const auto blurs = std::count_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.function == BrowserScripts::blurFunction;
    });
    EXPECT_EQ(blurs, 2);
}

// The video key skips the focus question even though the fake reports a field. The help key
// carries shift but is still asked about, unlike the browser shortcut with option above, since
// shift with a letter or sign would still type into a field.
TEST_F(BrowserShortcutDelivery, VideoKeysAndShiftedHelpFollowTheirOwnRules) {
    openOn(kChromium, "https://www.youtube.com/watch?v=abc");
    platform.browser.focus = Focus::StillInField;
    bridge().performCommand("yt.play");
    settle();
    EXPECT_EQ(keysDown(), (QList<std::pair<quint16, quint64>>{{40, 0}}));
    EXPECT_TRUE(platform.browser.focusAsked.isEmpty());

    platform.browser.page = Page{"https://github.com/o/r", "Repo"};
    // The site decides what a command means, so the bridge has to read the new page before the
    // second command is given.
    bridge().fetchFrontPage();
    settle();
    platform.keys.events.clear();
    platform.browser.focus = Focus::NotInField;
    bridge().performCommand("gh.help");
    settle();
    EXPECT_EQ(platform.browser.focusAsked, QList<qint64>{kChromium.pid});
    EXPECT_EQ(keysDown(), (QList<std::pair<quint16, quint64>>{{56, shift}, {44, shift}}));
}

// No page scripts run in a site application, so the blur step is passed over. Escape goes out,
// then the key 0.1 seconds later, and the automation record stays empty.
TEST_F(BrowserShortcutDelivery, ASiteApplicationLeavesAFieldWithEscapeNotAScript) {
    openOn(kXApp, "");
    platform.browser.focus = Focus::StillInField;
    bridge().performCommand("x.next");
    settle();
    platform.clock.advance(0.1);
    settle();
    EXPECT_EQ(keysDown(), (QList<std::pair<quint16, quint64>>{{53, 0}, {38, 0}}));
    EXPECT_EQ(asked(), QStringList());
}

// Keys reach whatever is in front, so the browser is activated first and the key is held back.
// Nothing has been typed right after the command; the keys are there after 0.3 seconds.
TEST_F(BrowserShortcutDelivery, ABrowserBehindIsBroughtForwardAndTheKeyFollows) {
    openOn(kChromium, "https://example.org/");
    platform.workspace.activate(kTerminal);
    platform.workspace.activatedPids.clear();
    bridge().performCommand("br.reload");
    EXPECT_EQ(platform.workspace.activatedPids, QList<qint64>{kChromium.pid});
    EXPECT_TRUE(keysDown().isEmpty());
    platform.clock.advance(0.3);
    EXPECT_EQ(keysDown(), (QList<std::pair<quint16, quint64>>{{55, command}, {15, command}}));

    // A key with no counterpart in this browser is shown, never typed.
    platform.workspace.activate(kFirefox);
    settle();
    platform.keys.events.clear();
    bridge().performCommand("br.tabs");
    // One second is longer than the delays of 0.05, 0.1 and 0.3 seconds seen above, so a key
    // merely held back would have shown up by now.
    platform.clock.advance(1);
    EXPECT_TRUE(keysDown().isEmpty());
    EXPECT_FALSE(bridge().keyNotice().isEmpty());
}

}  // namespace
