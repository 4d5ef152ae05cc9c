/*
 * Checks the models behind the browser tab, the pad, the ear bar and the panels for pages, tabs,
 * reading, video, code hosting and social sites. The first tests feed the static text helpers
 * tables of input and expected output. The rest use a fixture that keeps a browser in front:
 * show() changes the page in the fake and in the bridge, the models follow the bridge, and
 * settle() lets pending answers in before a result is read. Actions are judged by their effects on
 * the fake clipboard, the opened addresses, the recorded requests and the texts shown.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QNetworkAccessManager>
#include <QTest>
#include <cmath>
#include <limits>

#include "assistant/AssistantModel.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/browser/BrowserEarBarModel.h"
#include "companions/browser/BrowserPadModel.h"
#include "companions/browser/BrowserToolsModel.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/browser/GitHubPanelModel.h"
#include "companions/browser/PagePanelModel.h"
#include "companions/browser/ReactionRowModel.h"
#include "companions/browser/ReadPanelModel.h"
#include "companions/browser/SiteColors.h"
#include "companions/browser/SocialPanelModel.h"
#include "companions/browser/TabsPanelModel.h"
#include "companions/browser/ThumbnailFetch.h"
#include "companions/browser/VideoPanelModel.h"
#include "companions/writers/OfficeClipboard.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/EncodedImage.h"
#include "support/LoopbackHttpServer.h"
#include "support/QtPrinters.h"

namespace {

using Site = BrowserBridge::Site;
using Page = BrowserBridge::Page;
using Status = BrowserAutomation::Status;

const RunningApplication kChromium{"Chromium", "chromium", 50, "Chromium", "chromium"};
const RunningApplication kFirefox{"Firefox ESR", "firefox-esr", 51, "firefox-esr", "Navigator"};

// Picks one key from a list of maps, as text. Booleans come out as true or false and a missing key
// as an empty string, which is why the tests below compare with such strings.
QStringList values(const QVariantList& list, const char* key) {
    QStringList out;
    for (const QVariant& item : list) out.append(item.toMap().value(key).toString());
    return out;
}

// A browser in front whose page and scripts answer from the fake.
class BrowserPanelsTest : public testing::Test {
protected:
    // The page is set before the bridge starts, so its first reading finds it. Tests with this
    // fixture therefore begin on example.org with the title Wiadomości already known.
    BrowserPanelsTest() {
        platform.browser.page = Page{"https://example.org/news", "Wiadomości"};
        platform.workspace.activate(kChromium);
        bridge().start();
        settle();
    }

    BrowserBridge& bridge() { return BrowserBridge::shared(); }
    // Waits for browser answers and, unlike the bridge tests, not for typed keys. Anything checked
    // after it must depend on answers alone.
    void settle() { bridge().waitForScripts(); }
    void show(const QString& url, const QString& title = {}) {
        // The browser shows the page first, and any answer read from it
        // before is in, so that no late answer turns the page back.
        {
            // The inner braces give the mutex back before the wait below. Held any longer, it
            // would block a request that needs it to answer, and the wait would not end.
            QMutexLocker lock(&platform.browser.mutex);
            platform.browser.page = Page{url, title};
        }
        bridge().waitForScripts();
        // Hands the page to the bridge directly, so the models change at once and the test need
        // not move the clock to the next poll, which could also fire other timers.
        bridge().setPage(Page{url, title});
    }
    // An empty pasteboard and one holding empty text look the same here. Tests that must tell them
    // apart first copy a known word.
    QString clipboard() const {
        return platform.pasteboard.current() ? platform.pasteboard.current()->text() : QString();
    }

    FakePlatform platform;
};

// --- Formatters ---------------------------------------------------------------

TEST(BrowserFormattersTest, ReadingTimeRoundsToWholeMinutesOfAtLeastOne) {
    // The expected values fit 200 words a minute, rounded, with one minute as the least: 250 is
    // 1.25 and gives 1, 300 is 1.5 and gives 2, 1100 is 5.5 and gives 6. The word itself changes
    // with the count, as Polish requires: 1 słowo, 222 słowa, 250 słów.
    const struct {
        int words;
        const char* text;
    } cases[] = {
        {0, "0 słów · ok. 1 min czytania"},       {99, "99 słów · ok. 1 min czytania"},
        {250, "250 słów · ok. 1 min czytania"},   {300, "300 słów · ok. 2 min czytania"},
        {1000, "1000 słów · ok. 5 min czytania"}, {1100, "1100 słów · ok. 6 min czytania"},
        {1, "1 słowo · ok. 1 min czytania"},      {222, "222 słowa · ok. 1 min czytania"},
    };
    for (const auto& c : cases) EXPECT_EQ(PagePanelModel::readingText(c.words), c.text) << c.words;
}

TEST(BrowserFormattersTest, MarkdownLinksCannotBeForgedByTitleOrAddress) {
    // In the title, brackets, backslashes, stars and underscores get a backslash and a line break
    // becomes a space, so the title cannot end its own link. In the address, spaces and round
    // brackets are percent-encoded, because a closing bracket would end the link early. Square
    // brackets in the address stay as they are.
    const struct {
        const char* title;
        const char* url;
        const char* link;
    } cases[] = {
        {"Docs", "https://example.org/docs", "[Docs](https://example.org/docs)"},
        {"", "https://example.org/", "[](https://example.org/)"},
        {"a](https://evil.example)[b", "https://example.org/",
         "[a\\](https://evil.example)\\[b](https://example.org/)"},
        {"C:\\ i *gwiazdki* _podkreślenia_", "https://example.org/",
         "[C:\\\\ i \\*gwiazdki\\* \\_podkreślenia\\_](https://example.org/)"},
        {"dwie\nlinie", "https://example.org/", "[dwie linie](https://example.org/)"},
        {"Wiki", "https://pl.wikipedia.org/wiki/Kot_(ujednoznacznienie)",
         "[Wiki](https://pl.wikipedia.org/wiki/Kot_%28ujednoznacznienie%29)"},
        {"x", "https://example.org/a b) [c](javascript:alert(1)",
         "[x](https://example.org/a%20b%29%20[c]%28javascript:alert%281%29)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagePanelModel::markdownLink(c.title, c.url), c.link) << c.title;
}

TEST(BrowserFormattersTest, DisplayTitleFallsBackToTheHostThenTheAddress) {
    // The title wins when there is one. Otherwise the host is shown without www, and text with no
    // host, such as about:blank, is shown whole.
    const struct {
        const char* title;
        const char* url;
        const char* shown;
    } cases[] = {
        {"Docs", "https://www.example.org/", "Docs"},
        {"", "https://www.example.org/a", "example.org"},
        {"", "about:blank", "about:blank"},
        {"", "nie adres", "nie adres"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagePanelModel::displayTitle(c.title, c.url), c.shown) << c.url;
}

TEST(BrowserFormattersTest, VideoTimesAndSpeeds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        // Seconds are cut, not rounded: 3599.9 stays 59:59. Hours appear from 3600 on, so 3725.9
        // gives one hour, two minutes and five seconds. Negative, infinite and undefined values
        // count as zero. The value 1e300 is held at the largest 64-bit integer,
        // 9223372036854775807 seconds, since converting it directly would overflow.
        double seconds;
        const char* text;
    } times[] = {
        {0, "0:00"},
        {83.4, "1:23"},
        {212, "3:32"},
        {3599.9, "59:59"},
        {3600, "1:00:00"},
        {3725.9, "1:02:05"},
        {7200, "2:00:00"},
        {-5, "0:00"},
        {nan, "0:00"},
        {inf, "0:00"},
        {1e300, "2562047788015215:30:07"},
    };
    for (const auto& c : times)
        EXPECT_EQ(VideoPanelModel::timeText(c.seconds), c.text) << c.seconds;
    const struct {
        double rate;
        const char* text;
    } speeds[] = {{1, "1×"}, {1.25, "1.25×"}, {0.5, "0.5×"}, {2, "2×"}};
    for (const auto& c : speeds) EXPECT_EQ(VideoPanelModel::speedText(c.rate), c.text) << c.rate;
}

TEST(BrowserFormattersTest, VideoTitlesAndAddresses) {
    // The site's suffix is removed at the very end of the title and nowhere else, so a title that
    // goes on after it stays whole. If nothing is left, the site's name stands in.
    EXPECT_EQ(VideoPanelModel::videoTitle("Kot gra na pianinie - YouTube"), "Kot gra na pianinie");
    EXPECT_EQ(VideoPanelModel::videoTitle(" - YouTube"), "YouTube");
    EXPECT_EQ(VideoPanelModel::videoTitle(""), "YouTube");
    EXPECT_EQ(VideoPanelModel::videoTitle("YouTube - YouTube - x"), "YouTube - YouTube - x");
    EXPECT_EQ(VideoPanelModel::shortLink("abc_DEF-1"), "https://youtu.be/abc_DEF-1");
    EXPECT_EQ(VideoPanelModel::thumbnailAddress("abc", "mqdefault").toString(),
              "https://i.ytimg.com/vi/abc/mqdefault.jpg");
}

TEST(BrowserFormattersTest, TheAssistantGetsWholeCharactersOnly) {
    // The family is three emoji held together by two joiners, eight UTF-16 units that a reader
    // sees as one character. The accented letter is two units. Cutting by units could split either
    // one, so the limit counts whole characters: two of them keep both families and drop the x.
    const QString family = QString::fromUtf8("👨‍👩‍👧");
    const QString accented = QString("e") + QChar(0x0301);
    EXPECT_EQ(ReadPanelModel::firstCharacters("abcdef", 3), "abc");
    EXPECT_EQ(ReadPanelModel::firstCharacters("ab", 3), "ab");
    EXPECT_EQ(ReadPanelModel::firstCharacters("", 3), "");
    EXPECT_EQ(ReadPanelModel::firstCharacters(family + family + "x", 2), family + family);
    EXPECT_EQ(ReadPanelModel::firstCharacters(accented + accented, 1), accented);
}

TEST(BrowserFormattersTest, TabLinesAndSites) {
    // The second tab has no title. Its line still begins with the separator, so every tab keeps
    // one line. siteOf() gives an empty string for addresses without a web host.
    const QList<BrowserBridge::Tab> tabs = {
        {"1-1", 1, 1, "Docs", "https://www.example.org/docs", {}},
        {"1-2", 1, 2, "", "about:blank", {}},
    };
    EXPECT_EQ(TabsPanelModel::linksText(tabs),
              QString::fromUtf8("Docs – https://www.example.org/docs\n – about:blank"));
    EXPECT_EQ(TabsPanelModel::linksText({}), "");
    EXPECT_EQ(TabsPanelModel::siteOf("https://www.example.org/docs"), "example.org");
    EXPECT_EQ(TabsPanelModel::siteOf("about:blank"), "");
    EXPECT_EQ(TabsPanelModel::siteOf("file:///home/a.html"), "");
}

TEST(BrowserFormattersTest, TheToolFollowsTheSite) {
    // On a site with a panel of its own the result is the site tool whatever was stored. Elsewhere
    // a stored site tool falls back to page and other values pass through, even unknown ones. X
    // and Netflix are known sites but have no such panel, so they behave like ordinary pages.
    const struct {
        Site site;
        const char* stored;
        const char* synced;
    } cases[] = {
        {Site::Youtube, "page", "site"},
        {Site::Github, "time", "site"},
        {Site::Generic, "site", "page"},
        {Site::Netflix, "site", "page"},
        {Site::X, "site", "page"},
        {Site::Generic, "tabs", "tabs"},
        {Site::Generic, "nonsense", "nonsense"},
        {Site::Instagram, "nonsense", "site"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserToolsModel::syncedTool(c.site, c.stored), c.synced) << c.stored;
}

// --- Tab, pad and ear bar ------------------------------------------------------

TEST_F(BrowserPanelsTest, ToolBarOffersTheSiteToolOnlyOnSitesWithAPanel) {
    // Stored before the model is built: the constructor itself matches the tool to the page and
    // writes page back to the setting.
    Settings::browserTool.set("site");
    BrowserToolsModel tools;
    EXPECT_EQ(Settings::browserTool.value(), "page") << "an ordinary page has no site tool";
    EXPECT_EQ(values(tools.tools(), "raw"), QStringList({"page", "tabs", "read", "time"}));
    EXPECT_EQ(tools.host(), "example.org");
    EXPECT_EQ(values(tools.tools(), "title").front(),
              SiteColors::shared().siteNameForHost("example.org", "Wiadomości"))
        << "the page chip carries the site's name";
    EXPECT_NE(values(tools.tools(), "title").front(), "Strona");

    // The tool is matched again when the site changes. Between two sites without a panel, a choice
    // other than the site tool survives.
    tools.choose("tabs");
    show("https://other.example/", "Inna");
    EXPECT_EQ(tools.shown(), "tabs") << "the user's choice stays on another ordinary site";

    show("https://github.com/owner/repo", "Repo");
    EXPECT_EQ(tools.shown(), "site");
    EXPECT_EQ(tools.site(), "github");
    // On a site with a panel its chip comes first and the page chip moves to second place, where
    // it gets its plain title back.
    const QVariantMap chip = tools.tools().front().toMap();
    EXPECT_EQ(chip.value("title"), "GitHub");
    EXPECT_EQ(tools.tools().at(1).toMap().value("title"), "Strona") << "a known site's page chip";
    EXPECT_EQ(chip.value("symbol"), "chevron.left.forwardslash.chevron.right");
    EXPECT_TRUE(chip.value("selected").toBool());

    tools.choose("time");
    show("https://github.com/owner/other", "Inne");
    EXPECT_EQ(tools.shown(), "time") << "the same site keeps the choice";
    // Building a second model stands for showing the tab again. It matches the tool anew and so
    // replaces the choice of time made through the first model.
    BrowserToolsModel shownAgain;
    EXPECT_EQ(shownAgain.shown(), "site") << "showing the tab again chooses the site tool";

    show("https://x.com/someone", "X");
    EXPECT_EQ(tools.shown(), "page");
    // A value that names no tool is shown as page, yet no chip is marked as selected, because the
    // marks follow the stored value.
    Settings::browserTool.set("nonsense");
    EXPECT_EQ(tools.shown(), "page");
    EXPECT_EQ(values(tools.tools(), "selected"), QStringList({"false", "false", "false", "false"}));
}

TEST_F(BrowserPanelsTest, PadPagesFollowTheSiteAndResetOnAChange) {
    show("https://www.youtube.com/watch?v=abc", "Film");
    BrowserPadModel pad;
    EXPECT_EQ(pad.pageCount(), 4);
    EXPECT_EQ(pad.pageTitle(), "YouTube");
    // YouTube has four pad pages, so the stored 7 is shown as index 3, the last one. The setting
    // is not rewritten: clamping happens on reading.
    Settings::browserPadPage.set(7);
    EXPECT_EQ(pad.page(), 3) << "shown within the pages";
    EXPECT_EQ(pad.pageTitle(), "Strona");
    EXPECT_EQ(Settings::browserPadPage.value(), 7) << "the stored value stays";

    // Another video on the same site must not reset the pad. The move to example.org does: the
    // stored page goes to 0 and two pages are left.
    show("https://www.youtube.com/watch?v=other", "Inny film");
    EXPECT_EQ(Settings::browserPadPage.value(), 7) << "the same site";
    show("https://example.org/", "Przykład");
    EXPECT_EQ(Settings::browserPadPage.value(), 0);
    EXPECT_EQ(pad.pageCount(), 2);
    EXPECT_EQ(pad.pageTitle(), "Nawigacja");
    EXPECT_TRUE(pad.running());
    EXPECT_EQ(pad.appName(), "Chromium");
}

TEST_F(BrowserPanelsTest, KeysCarryTheirSocialLook) {
    // Commands of a social site bring their own icon and colour. The first key of the same pad is
    // plain white, so the colour belongs to a key and not to the whole pad.
    show("https://x.com/home", "X");
    BrowserPadModel pad;
    const QVariantList keys = pad.actions();
    ASSERT_EQ(values(keys, "id").mid(2, 2), QStringList({"x.like", "x.reply"}));
    EXPECT_EQ(keys.at(2).toMap().value("icon"), "heart.fill");
    EXPECT_EQ(keys.at(2).toMap().value("symbolColor").value<QColor>(), QColor(249, 24, 128));
    EXPECT_EQ(keys.at(0).toMap().value("symbolColor").value<QColor>(), QColor(Qt::white));
}

TEST_F(BrowserPanelsTest, EarBarSplitsTheSitesKeysThreeAndThree) {
    // One model is kept through all the cases, so it has to follow the page as it changes. Three
    // keys go on either side, general browser keys are mixed in on some sites, and the width stays
    // 98 while no reactions are open.
    BrowserEarBarModel bar;
    const struct {
        const char* url;
        QStringList left, right;
    } cases[] = {
        {"https://example.org/",
         {"br.back", "br.forward", "br.reload"},
         {"br.find", "br.tabs", "br.newtab"}},
        {"https://www.youtube.com/watch?v=a",
         {"yt.back10", "yt.play", "yt.fwd10"},
         {"yt.next", "yt.mute", "yt.full"}},
        {"https://github.com/a/b",
         {"br.back", "gh.files", "gh.search"},
         {"gh.dev", "gh.permalink", "gh.branch"}},
        {"https://www.instagram.com/",
         {"ig.prev", "ig.pause", "ig.next"},
         {"ig.close", "br.back", "ig.down"}},
    };
    for (const auto& c : cases) {
        show(c.url);
        EXPECT_EQ(values(bar.left(), "id"), c.left) << c.url;
        EXPECT_EQ(values(bar.right(), "id"), c.right) << c.url;
        EXPECT_EQ(bar.earWidth(), 98);
    }
}

TEST_F(BrowserPanelsTest, TheLikeKeyOpensTheReactionsOnTheSocialSite) {
    // The reactions are one shared object that the row, the ear bar and the pad all act on. It is
    // closed first, since an earlier test may have left it open.
    FacebookReactions& reactions = FacebookReactions::shared();
    reactions.setOpen(false);
    show("https://www.facebook.com/", "Facebook");
    BrowserEarBarModel bar;
    ReactionRowModel row;
    EXPECT_EQ(values(ReactionRowModel::reactions(), "id"),
              QStringList({"like", "love", "care", "haha", "wow", "sad", "angry"}));

    // On this site the like key opens the row of reactions, and the ear bar widens from 98 to 126
    // to hold it.
    bar.perform("fb.like");
    EXPECT_TRUE(row.showing());
    EXPECT_EQ(bar.earWidth(), 126);
    BrowserPadModel pad;
    pad.perform("fb.like");
    EXPECT_FALSE(reactions.open()) << "the pad's like key closes the row again";
    // Ten seconds is more than the eight after which an open row closes by itself, so a timer left
    // over from the first opening would have run by now.
    platform.clock.advance(10);
    EXPECT_FALSE(reactions.open()) << "no close left pending";

    // Showing and being open are separate: showing also needs the social site. Leaving the site
    // hides the row at once, while the open state lasts until its timer ends at eight seconds.
    row.toggle();
    show("https://example.org/", "Przykład");
    EXPECT_TRUE(reactions.open());
    EXPECT_FALSE(row.showing()) << "another site hides the row without closing it";
    EXPECT_EQ(bar.earWidth(), 98);
    platform.clock.advance(8);
    EXPECT_FALSE(reactions.open()) << "closed by itself";
}

// --- Page panel -----------------------------------------------------------------

TEST_F(BrowserPanelsTest, PagePanelCopiesLinksAndCountsTheReadingTime) {
    // The copied mark has a time limit that starts over with each copy. The link is copied at 0
    // seconds and the Markdown at 1; at 1.6 the second mark must still stand, and at 2.6 it is
    // gone.
    PagePanelModel page;
    EXPECT_EQ(page.title(), "Wiadomości");
    EXPECT_FALSE(page.qrImage().isNull());

    page.copyLink();
    EXPECT_EQ(clipboard(), "https://example.org/news");
    EXPECT_EQ(page.copied(), "link");
    platform.clock.advance(1);
    page.copyMarkdown();
    EXPECT_EQ(clipboard(), "[Wiadomości](https://example.org/news)");
    EXPECT_EQ(page.copied(), "Markdown");
    platform.clock.advance(0.6);
    EXPECT_EQ(page.copied(), "Markdown") << "the first copy's clearing leaves the second";
    platform.clock.advance(1);
    EXPECT_EQ(page.copied(), "");

    // Three hundred words at 200 a minute are 1.5 minutes, shown as 2. A read that brings no text
    // keeps this count, while moving to another page clears it, because the count would describe
    // the wrong page.
    platform.browser.text = QString("słowo ").repeated(300);
    page.countReadingTime();
    settle();
    EXPECT_EQ(page.readingText(), "300 słów · ok. 2 min czytania");
    platform.browser.text.reset();
    page.countReadingTime();
    settle();
    EXPECT_EQ(page.readingText(), "300 słów · ok. 2 min czytania") << "a failed read keeps it";
    show("https://example.org/other", "Inna");
    EXPECT_EQ(page.readingText(), "") << "another page";
}

// A page too large to read whole says so rather than count a part of it;
// one the browser is still taking in says it is being read, and is counted
// once the browser has it.
TEST_F(BrowserPanelsTest, PagePanelSaysWhenAPageIsTooLargeOrStillBeingRead) {
    PagePanelModel page;
    const auto count = [&] {
        page.countReadingTime();
        settle();
    };
    // A good count comes first, so the messages below are seen to replace a number and not just an
    // empty line.
    platform.browser.text = QString("słowo ").repeated(300);
    count();
    EXPECT_EQ(page.readingText(), "300 słów · ok. 2 min czytania");

    platform.browser.status = Status::TooLarge;
    // Checked before settle(): the panel says it is reading as soon as the request is made, and
    // the answer then replaces that text.
    page.countReadingTime();
    EXPECT_EQ(page.readingText(), "Czytam stronę…");
    settle();
    EXPECT_EQ(page.readingText(), "Strona jest zbyt duża, by policzyć jej słowa");
    EXPECT_TRUE(page.readingCut());
    EXPECT_EQ(page.problem(), "") << "the panel says it where the count would be";
    // A text longer than the bridge keeps is as much a part of the page.
    platform.browser.status = Status::Done;
    // Forty thousand words of six characters make 240000 characters. The read itself succeeds, but
    // the text is longer than the bridge keeps, so the panel treats it as cut and does not count
    // the part it got.
    platform.browser.text = QString("słowo ").repeated(40000);
    count();
    EXPECT_TRUE(page.readingCut()) << page.readingText().toStdString();

    platform.browser.status = Status::Busy;
    platform.browser.text = QString("słowo ").repeated(500);
    count();
    EXPECT_EQ(page.readingText(), "Czytam stronę…");
    // The first retry meets Busy again and the text stays on reading. The second, one more
    // kBusyRetry later, succeeds: 500 words are 2.5 minutes, shown as 3.
    platform.clock.advance(PagePanelModel::kBusyRetry);
    settle();
    EXPECT_EQ(page.readingText(), "Czytam stronę…");
    EXPECT_EQ(page.problem(), "");
    platform.browser.status = Status::Done;
    platform.clock.advance(PagePanelModel::kBusyRetry);
    settle();
    EXPECT_EQ(page.readingText(), "500 słów · ok. 3 min czytania");

    // A browser that keeps taking the page in: the last count stays.
    platform.browser.status = Status::Busy;
    count();
    // Each round moves the clock by a whole kBusyRetry and lets the answer in, as the next retry
    // is set up from that answer. The rounds go on past kBusyPatience; after that the panel gives
    // up and shows the earlier count again, not marked as cut.
    for (double waited = 0; waited <= PagePanelModel::kBusyPatience; waited += 1) {
        platform.clock.advance(PagePanelModel::kBusyRetry);
        settle();
    }
    EXPECT_EQ(page.readingText(), "500 słów · ok. 3 min czytania");
    EXPECT_FALSE(page.readingCut());
}

TEST_F(BrowserPanelsTest, PagePanelWithoutAPageOrWithAProblem) {
    PagePanelModel page;
    page.toggleQR();
    EXPECT_TRUE(page.showQR());
    platform.browser.status = Status::Unavailable;
    // Reads the page directly, without waiting for the next poll. The failure gives the panel a
    // problem text but does not take its page away.
    bridge().fetchFrontPage();
    settle();
    EXPECT_TRUE(page.problem().contains("ACCESSIBILITY_ENABLED=1")) << page.problem().toStdString();
    EXPECT_TRUE(page.hasPage()) << "the last page stays";

    // With no page there is nothing to copy, so no copied mark may appear, and the code image is
    // null instead of encoding an empty address.
    bridge().setPage(std::nullopt);
    page.copyLink();
    EXPECT_EQ(page.copied(), "") << "nothing to copy";
    EXPECT_TRUE(page.qrImage().isNull());
}

// --- Tabs and read panels ---------------------------------------------------------

TEST_F(BrowserPanelsTest, TabsAreListedMarkedActivatedAndCopied) {
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "Wiadomości", "https://example.org/news", "a"},
        {1, 2, "", "about:blank", "b"},
        {2, 1, "Znowu", "https://example.org/news", "c"},
    };
    // The model asks for the list when it is built, so one settle() is enough to fill it.
    TabsPanelModel tabs;
    settle();
    EXPECT_EQ(tabs.countText(), "3 karty");
    EXPECT_EQ(values(tabs.tabs(), "id"), QStringList({"1-1", "1-2", "2-1"}));
    EXPECT_EQ(values(tabs.tabs(), "host"), QStringList({"example.org", "", "example.org"}));
    EXPECT_EQ(values(tabs.tabs(), "text"), QStringList({"Wiadomości", "about:blank", "Znowu"}));
    // The mark goes by address, not by position. Both tabs holding the page on show are marked,
    // since the list does not say which of them is in front.
    EXPECT_EQ(values(tabs.tabs(), "current"), QStringList({"true", "false", "true"}));

    platform.browser.takeCalls();
    // The argument is a row. Row 1 is the second tab, and the request carries its handle b.
    tabs.activate(1);
    settle();
    const auto calls = platform.browser.takeCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().function, "b");
    EXPECT_EQ(tabs.countText(), "3 karty") << "a click does not reload";

    tabs.copyAllLinks();
    EXPECT_EQ(clipboard(), QString::fromUtf8("Wiadomości – https://example.org/news\n"
                                             " – about:blank\nZnowu – https://example.org/news"));
    EXPECT_EQ(tabs.message(), "Skopiowano 3 linki");

    // Resetting the list stands for a read that failed. The panel then shows no tabs, and copying
    // zero links puts empty text on the pasteboard.
    platform.browser.tabList.reset();
    tabs.reload();
    settle();
    EXPECT_EQ(tabs.countText(), "0 kart");
    tabs.copyAllLinks();
    EXPECT_EQ(clipboard(), "");
    EXPECT_EQ(tabs.message(), "Skopiowano 0 linków");
}

// Read through the accessible tree, only the tab on show tells its address.
TEST_F(BrowserPanelsTest, TabsWithoutAddressesAreNotCopiedAndTheMarkFollowsTheFront) {
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "Wiadomości", "https://example.org/news", ""},
        {1, 2, "Poczta", "", ""},
        {1, 3, "Mapa", "", ""},
    };
    TabsPanelModel tabs;
    settle();
    EXPECT_EQ(values(tabs.tabs(), "host"), QStringList({"example.org", "", ""}));
    // A tab without an address cannot match the page, so the first tab alone is marked. The
    // missing hosts stay empty and are not guessed from the titles.
    EXPECT_EQ(values(tabs.tabs(), "current"), QStringList({"true", "false", "false"}));
    EXPECT_EQ(tabs.rows()->keys(), QStringList({"1-1", "1-2", "1-3"}));

    // Puts a known word on the pasteboard, so the check below shows that copying replaced it. Just
    // the tab with an address gives a line, and the message counts the other two.
    OfficeClipboard::copy("schowek");
    tabs.copyAllLinks();
    EXPECT_EQ(clipboard(), QString::fromUtf8("Wiadomości – https://example.org/news"));
    EXPECT_TRUE(
        tabs.message().startsWith(QString::fromUtf8("Skopiowano 1 link · 2 karty bez adresu: ")))
        << tabs.message().toStdString();
    EXPECT_TRUE(
        tabs.message().contains(QString::fromUtf8("„Czytaj karty Chromium przez port DevTools”")))
        << "the settings row that gives the addresses";

    // The user turns to another tab: the list is read again.
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "Wiadomości", "", ""},
        {1, 2, "Poczta", "https://mail.example/", ""},
        {1, 3, "Mapa", "", ""},
    };
    // As some addresses are missing, the mark cannot be moved from what is known, so a change of
    // page costs one new read. A change of title on the same address costs none.
    platform.browser.takeCalls();
    show("https://mail.example/", "Poczta");
    settle();
    EXPECT_EQ(platform.browser.takeCalls().size(), 1);
    EXPECT_EQ(values(tabs.tabs(), "current"), QStringList({"false", "true", "false"}));
    show("https://mail.example/", "Poczta (1)");
    settle();
    EXPECT_TRUE(platform.browser.takeCalls().isEmpty()) << "a new title is no other tab";

    // No address at all: the pasteboard keeps what it held.
    platform.browser.tabList =
        QList<BrowserAutomation::Tab>{{1, 1, "A", "", ""}, {1, 2, "B", "", ""}};
    tabs.reload();
    settle();
    // With no address in the list, unlike an empty list, the copy is refused and the word stays on
    // the pasteboard.
    OfficeClipboard::copy("schowek");
    tabs.copyAllLinks();
    EXPECT_EQ(clipboard(), "schowek");
    EXPECT_TRUE(
        tabs.message().startsWith(QString::fromUtf8("Nie skopiowano linków – 2 karty bez adresu")))
        << tabs.message().toStdString();

    // With every address known, a page change reads nothing.
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "A", "https://a.example/", "a"}, {1, 2, "B", "https://b.example/", "b"}};
    tabs.reload();
    settle();
    // Drops the reload's own request, so the empty record after the page change proves that the
    // mark moved from the addresses already held.
    platform.browser.takeCalls();
    show("https://b.example/", "B");
    settle();
    EXPECT_TRUE(platform.browser.takeCalls().isEmpty());
    EXPECT_EQ(values(tabs.tabs(), "current"), QStringList({"false", "true"}));
}

TEST_F(BrowserPanelsTest, DuplicateTabsCloseAndTheListReloads) {
    // The address of a1 occurs three times. The tab in window 1 is kept, and in window 2 index 3
    // closes before index 1, so the close of a3 does not move a2.
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "A", "https://a.example/", "a1"},
        {2, 1, "A", "https://a.example/", "a2"},
        {2, 2, "B", "https://b.example/", "b"},
        {2, 3, "A", "https://a.example/", "a3"},
    };
    TabsPanelModel tabs;
    settle();
    platform.browser.takeCalls();
    tabs.closeDuplicates();
    settle();
    // Closing is listed by the tab's handle and other requests by their name, which puts the whole
    // order into one list.
    QStringList asked;
    for (const auto& call : platform.browser.takeCalls())
        asked << (call.what == "close" ? call.function : call.what);
    EXPECT_EQ(asked, QStringList({"tabs", "a3", "a2", "tabs"})) << "then the list is read again";
    EXPECT_EQ(tabs.message(), "Zamknięto 2 powtórzone karty");

    // A browser link that cannot close tabs is said so, not counted as none closed.
    platform.browser.closeStatus = Status::Unavailable;
    // Adds a second tab with B's address, so there is a duplicate to close whatever the first
    // round left in the list.
    platform.browser.tabList->append({2, 2, "B", "https://b.example/", "b2"});
    tabs.closeDuplicates();
    settle();
    EXPECT_TRUE(tabs.message().startsWith("Nie udało się zamknąć kart"))
        << tabs.message().toStdString();
}

TEST_F(BrowserPanelsTest, ReadPanelHandsTheFirstCharactersToTheAssistant) {
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    ReadPanelModel read;
    EXPECT_EQ(values(ReadPanelModel::actions(), "title"),
              QStringList({"Streść", "Przetłumacz", "Wyjaśnij"}));

    // Text that was read but is empty counts as a failure. The assistant tab must not open with
    // nothing to work on.
    platform.browser.text = "";
    read.run(int(AssistantModel::Action::Summarize), &state);
    settle();
    EXPECT_FALSE(read.failure().isEmpty());
    EXPECT_NE(state.tab(), NotchTab::Tab::Ai);

    // The text has 12000 characters and the assistant gets the first 9000, which is ab repeated
    // 4500 times. The tab changes after the answer has come in, not when the read begins.
    platform.browser.text = QString("ab").repeated(6000);
    read.run(int(AssistantModel::Action::Translate), &state);
    EXPECT_TRUE(read.failure().isEmpty()) << "cleared when a read starts";
    settle();
    EXPECT_EQ(state.tab(), NotchTab::Tab::Ai);
    EXPECT_EQ(AssistantModel::shared().text(), QString("ab").repeated(4500));
    EXPECT_EQ(AssistantModel::shared().lastAction(), AssistantModel::Action::Translate);
}

TEST_F(BrowserPanelsTest, ReadFailureNamesWhatTheBrowserNeeds) {
    ReadPanelModel read;
    platform.browser.text.reset();
    read.run(int(AssistantModel::Action::Explain), nullptr);
    settle();
    // Both what the browser's start needs: the flag alone leaves it off the bus.
    EXPECT_TRUE(read.failure().contains("--force-renderer-accessibility"));
    EXPECT_TRUE(read.failure().contains("ACCESSIBILITY_ENABLED=1"));
    // The start instructions belong to Chromium. With Firefox in front the same failure gives a
    // short sentence without them.
    platform.workspace.activate(kFirefox);
    read.run(int(AssistantModel::Action::Explain), nullptr);
    settle();
    EXPECT_EQ(read.failure(), "Nie udało się odczytać tekstu strony");
    // A read stopped at its bound says why, whichever the browser.
    platform.browser.status = Status::TooLarge;
    read.run(int(AssistantModel::Action::Explain), nullptr);
    settle();
    EXPECT_TRUE(read.failure().startsWith("Strona jest zbyt duża")) << read.failure().toStdString();
}

// --- Video panel ------------------------------------------------------------------

TEST_F(BrowserPanelsTest, VideoStateIsReadEveryTwoSecondsWhileThePanelShows) {
    // Points the picture requests at a local port, so the test does not reach the public server.
    // The setting is static and outlives the model, so the tests that show a video each set it
    // before building one.
    VideoPanelModel::setThumbnailServer("http://127.0.0.1:9");
    show("https://www.youtube.com/watch?v=abc123", "Kot - YouTube");
    // The script answers with position, duration and speed split by semicolons. Read through the
    // helpers above, 83.4, 212 and 1 become 1:23 / 3:32 · 1×.
    platform.browser.scriptResult = "83.4;212;1";
    platform.browser.takeCalls();
    {
        VideoPanelModel video;
        settle();
        EXPECT_EQ(video.title(), "Kot");
        EXPECT_EQ(video.statusText(), "1:23 / 3:32 · 1×");
        EXPECT_EQ(video.dragAddress().toString(), "http://127.0.0.1:9/vi/abc123/maxresdefault.jpg");

        // An empty answer means the script ran but found no video, so the status goes blank
        // without a hint. Unavailable, two seconds later, means it could not run, and then the
        // panel explains what the browser needs.
        platform.browser.scriptResult = "";
        platform.clock.advance(2);
        settle();
        EXPECT_EQ(video.statusText(), "") << "no video element";
        EXPECT_EQ(video.hint(), "");

        platform.browser.scriptStatus = Status::Unavailable;
        platform.clock.advance(2);
        settle();
        EXPECT_TRUE(video.hint().contains("--remote-debugging-port=9222"))
            << video.hint().toStdString();

        platform.browser.scriptStatus = Status::Done;
        // For a link to the moment the script answers in whole seconds. The 83 goes into the
        // address as it is, and the mark shows it as 1:23.
        platform.browser.scriptResult = "83";
        video.copyMomentLink();
        settle();
        EXPECT_EQ(clipboard(), "https://youtu.be/abc123?t=83");
        EXPECT_EQ(video.copied(), "1:23");

        // With no position to use, the link copied before stays on the clipboard and a hint says
        // that nothing was copied.
        platform.browser.scriptResult = "";
        video.copyMomentLink();
        settle();
        EXPECT_EQ(clipboard(), "https://youtu.be/abc123?t=83") << "nothing copied";
        EXPECT_FALSE(video.hint().isEmpty());

        video.copyLink();
        EXPECT_EQ(clipboard(), "https://youtu.be/abc123");
        EXPECT_EQ(video.copied(), "link");
    }
    platform.browser.takeCalls();
    // The model went out of scope above. Ten seconds hold five of its intervals, and none may run
    // a script. The bridge still reads the page in that time, so the loop looks for script calls
    // and not for an empty record.
    platform.clock.advance(10);
    settle();
    for (const auto& call : platform.browser.takeCalls())
        EXPECT_NE(call.what, "call") << "no poll once the panel is gone";
}

TEST(BrowserMediaPlayerTest, OnlyThePlayerOfTheBrowserHoldingThePageCounts) {
    const BrowserBridge::Page page{"https://www.youtube.com/watch?v=abc", "Kot - YouTube"};
    // Position, duration and speed are the same for every player built here, so a case differs
    // from the next just in who holds it and what it is called.
    const auto item = [](qint64 pid, const char* title, const char* url) {
        NowPlayingItem i;
        i.pid = pid;
        i.title = title;
        i.url = url;
        i.position = 83.4;
        i.duration = 212;
        i.rate = 1.5;
        return i;
    };
    const BrowserScripts::VideoState state{83.4, 212, 1.5};
    const struct {
        NowPlayingItem item;
        std::optional<BrowserScripts::VideoState> state;
    } cases[] = {
        {item(50, "Kot - YouTube", ""), state},
        {item(50, "Kot", ""), state},
        {item(50, "Kot - YouTube", "https://www.youtube.com/watch?v=abc"), state},
        {item(50, "Kot - YouTube", "https://www.youtube.com/watch?v=other"), std::nullopt},
        {item(50, "Pies", ""), std::nullopt},
        {item(50, "", ""), std::nullopt},
        {item(51, "Kot - YouTube", ""), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserBridge::playerVideoState({c.item}, 50, page), c.state)
            << c.item.pid << " " << c.item.title.toStdString() << " " << c.item.url.toStdString();
}

TEST_F(BrowserPanelsTest, VideoStateComesFromTheMediaPlayerWhereNoPageScriptRuns) {
    VideoPanelModel::setThumbnailServer("http://127.0.0.1:9");
    show("https://www.youtube.com/watch?v=abc123", "Kot - YouTube");
    platform.browser.scriptStatus = Status::Unavailable;
    // The speed is left unset and is shown as 1×. The pid and the title are what tie this player
    // to the page.
    NowPlayingItem player;
    player.pid = kChromium.pid;
    player.title = "Kot - YouTube";
    player.position = 83.4;
    player.duration = 212;
    platform.nowPlaying.set({player});
    VideoPanelModel video;
    settle();
    EXPECT_EQ(video.statusText(), "1:23 / 3:32 · 1×");
    EXPECT_EQ(video.hint(), "");
    // No script can answer, so the moment also comes from the player, with 83.4 cut to 83 seconds.
    video.copyMomentLink();
    settle();
    EXPECT_EQ(clipboard(), "https://youtu.be/abc123?t=83");

    // The title no longer fits the page, so the player's numbers are not taken over. The hint
    // appears, while the status keeps the last state that was known to belong to the page.
    player.title = "Inny film";
    platform.nowPlaying.set({player});
    platform.clock.advance(2);
    settle();
    EXPECT_FALSE(video.hint().isEmpty()) << "the player holds another page";
    EXPECT_EQ(video.statusText(), "1:23 / 3:32 · 1×") << "the last state stays";
}

TEST_F(BrowserPanelsTest, VideoPanelWithoutAVideoRunsNoScript) {
    // A site address without a video id. Four seconds cover two intervals, and no script may run
    // in them.
    show("https://www.youtube.com/feed/trending", "YouTube");
    platform.browser.takeCalls();
    VideoPanelModel video;
    platform.clock.advance(4);
    settle();
    EXPECT_FALSE(video.hasVideo());
    for (const auto& call : platform.browser.takeCalls()) EXPECT_NE(call.what, "call");
}

// Addresses are tried in order until one gives a usable picture. Here the server is a real one on
// the local machine, so network replies arrive in real time and not by the fake clock.
TEST(ThumbnailFetchTest, TheFirstPictureTheServerHasWithinTheLimits) {
    LoopbackHttpServer server;
    server.route("/vi/a/maxresdefault.jpg", {404, "no", "text/plain"});
    server.route("/vi/a/hqdefault.jpg", {200, encodedImage({480, 360}, "PNG"), "image/png"});
    server.route("/vi/b/maxresdefault.jpg", {200, "not a picture", "image/jpeg"});
    server.route("/vi/c/maxresdefault.jpg",
                 {200, QByteArray(ThumbnailFetch::kMaxBytes + 1, 'x'), "image/jpeg"});
    server.route("/vi/d/maxresdefault.jpg", {200, encodedImage({4000, 3000}, "PNG"), "image/png"});
    const QUrl base = server.baseUrl();
    // In the first case a 404 leads on to the next address. Data that is no picture, or is one
    // byte over kMaxBytes, gives none. In the last, the file address yields nothing and the 4000 ×
    // 3000 picture is reduced to 1440 × 1080, a factor of 0.36 that keeps its shape.
    const struct {
        QList<QUrl> addresses;
        QSize size;  // empty: none
    } cases[] = {
        {{base.resolved(QUrl("/vi/a/maxresdefault.jpg")),
          base.resolved(QUrl("/vi/a/hqdefault.jpg"))},
         {480, 360}},
        {{base.resolved(QUrl("/vi/b/maxresdefault.jpg"))}, {}},
        {{base.resolved(QUrl("/vi/c/maxresdefault.jpg"))}, {}},
        {{QUrl("file:///etc/passwd"), base.resolved(QUrl("/vi/d/maxresdefault.jpg"))},
         {1440, 1080}},
    };
    QNetworkAccessManager network;
    QObject context;
    for (const auto& c : cases) {
        // The optional tells two things apart: no value means the callback has not run, and a null
        // image means it ran and found no picture.
        std::optional<QImage> got;
        ThumbnailFetch::firstPicture(network, c.addresses, &context,
                                     [&got](const QImage& image) { got = image; });
        // Runs the event loop until the answer comes, for ten seconds at most. Without the loop
        // the network replies would not be delivered.
        ASSERT_TRUE(QTest::qWaitFor([&got] { return got.has_value(); }, 10000));
        EXPECT_EQ(got->isNull() ? QSize() : got->size(), c.size)
            << c.addresses.last().toString().toStdString();
    }
}

// --- Code-hosting and social panels ------------------------------------------------

TEST_F(BrowserPanelsTest, RepositoryNamesClonesAndPages) {
    // The repository is the first two parts of the path. The clone command and the name leave out
    // the branch and folder after them, while copying the link keeps the page's full address.
    show("https://github.com/owner/name/tree/main/src", "src");
    GitHubPanelModel repo;
    EXPECT_EQ(repo.repository(), "owner/name");
    repo.copyClone();
    EXPECT_EQ(clipboard(), "git clone https://github.com/owner/name.git");
    EXPECT_EQ(repo.copied(), "git clone");
    repo.copyName();
    EXPECT_EQ(clipboard(), "owner/name");
    EXPECT_EQ(repo.copied(), "owner/name");
    repo.copyLink();
    EXPECT_EQ(clipboard(), "https://github.com/owner/name/tree/main/src");

    // An empty path opens the repository itself, and other paths are added to its address. Both go
    // to the browser followed, not to the desktop's handler.
    repo.openPage("");
    repo.openPage("/issues");
    settle();
    ASSERT_EQ(platform.workspace.openedWith.size(), 2);
    EXPECT_EQ(platform.workspace.openedWith.at(0).first, QUrl("https://github.com/owner/name"));
    EXPECT_EQ(platform.workspace.openedWith.at(1).first,
              QUrl("https://github.com/owner/name/issues"));
    EXPECT_EQ(platform.workspace.openedWith.at(1).second, kChromium.pid);

    // One path part alone is no repository, and neither are two when the first is a word the site
    // keeps for itself, such as settings or orgs.
    for (const char* url : {"https://github.com/owner", "https://github.com/settings/profile",
                            "https://github.com/orgs/acme", "https://github.com/pulls"}) {
        show(url);
        EXPECT_EQ(repo.repository(), "") << url;
    }
}

TEST_F(BrowserPanelsTest, SocialSectionsAndProfiles) {
    SocialPanelModel social;
    // A one-part path gives no handle on this site, so the heading is the site's name. The same
    // kind of address is read as a profile on Instagram below.
    show("https://www.facebook.com/some.one", "Ktoś");
    EXPECT_EQ(social.heading(), "Facebook");
    EXPECT_EQ(social.handle(), "");
    // The sections come as a list of rows, each a list of entries, so a layout can draw them line
    // by line.
    const QVariantList rows = social.sectionRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(values(rows.at(1).toList(), "title"),
              QStringList({"Grupy", "Messenger", "Powiadomienia", "Wspomnienia"}));
    social.openSection("/groups/feed");
    settle();
    EXPECT_EQ(platform.workspace.openedWith.last().first,
              QUrl("https://www.facebook.com/groups/feed"));

    // The site is given to the model from outside. The page is still the Facebook one at this
    // point, yet the sections already change to Instagram's single row.
    social.setSite("instagram");
    ASSERT_EQ(social.sectionRows().size(), 1);
    EXPECT_EQ(values(social.sectionRows().at(0).toList(), "path"),
              QStringList({"/", "/explore/", "/reels/", "/direct/inbox/"}));
    // A profile is an address with a single name as its path. The start page and the paths under
    // p, reels and stories are not profiles, and with stories the name that follows is not taken
    // as a handle either.
    const struct {
        const char* url;
        const char* heading;
    } cases[] = {
        {"https://www.instagram.com/some.user/", "@some.user"},
        {"https://www.instagram.com/", "Instagram"},
        {"https://www.instagram.com/p/abc", "Instagram"},
        {"https://www.instagram.com/reels/xyz", "Instagram"},
        {"https://www.instagram.com/stories/some.user", "Instagram"},
    };
    for (const auto& c : cases) {
        show(c.url);
        EXPECT_EQ(social.heading(), c.heading) << c.url;
    }
    // The last case left a page without a handle, so a profile is shown again before copying. The
    // copied text keeps the leading @ sign.
    show("https://www.instagram.com/some.user/");
    social.copyHandle();
    EXPECT_EQ(clipboard(), "@some.user");
    EXPECT_EQ(social.copied(), "@some.user");
}

}  // namespace
