/*
 * Loads the browser companion's QML views into a test harness on a fake platform and checks which
 * items they show, with what texts and sizes. The fixture puts a browser in front, starts the
 * shared bridge and lets it read a first page. From there a test changes the fake browser or the
 * page, waits for the bridge's scripts and looks items up by name. A check made before that wait
 * could still see the old state. The settings, the bridge and the reaction service are shared
 * objects, so a click in one view can show in another.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QQuickItem>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/browser/VideoPanelModel.h"
#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchOutlineItem.h"
#include "support/LaidOutTexts.h"
#include "support/LayoutContent.h"
#include "support/PopupTexts.h"
#include "support/QtPrinters.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

using Page = BrowserBridge::Page;

const RunningApplication kChromium{"Chromium", "chromium", 50, "Chromium", "chromium"};

// Invokes clicked by name instead of sending a mouse event, so neither the item's place nor its
// visibility matters. The assertion returns from this helper alone: after a null item the test
// goes on to its next line.
void click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    QMetaObject::invokeMethod(item, "clicked");
}

QString textOf(const ViewHarness& view, const QString& name) {
    QQuickItem* item = view.find(name);
    return item ? item->property("text").toString() : QString("<none>");
}

class BrowserViewsTest : public testing::Test {
protected:
    // The page and the front application are in place before the bridge starts, and the wait lets
    // its first read finish before a test builds a view. The thumbnail server is a local port,
    // which keeps the video panel's pictures off the network.
    BrowserViewsTest() {
        VideoPanelModel::setThumbnailServer("http://127.0.0.1:9");
        platform.browser.page = Page{"https://example.org/news", "Wiadomości"};
        platform.workspace.activate(kChromium);
        bridge().start();
        bridge().waitForScripts();
    }

    BrowserBridge& bridge() { return BrowserBridge::shared(); }
    // Opens a page on both sides: in the fake browser, which later reads ask, and in the bridge,
    // which the views follow. With setPage alone, the next fetch would bring back the browser's
    // former page.
    void show(const QString& url, const QString& title = {}) {
        // The browser shows the page first, and any answer read from it
        // before is in, so that no late answer turns the page back.
        {
            // The inner block ends the lock before the wait. Held longer, it would block a read
            // that needs the same mutex while the wait is for that very read.
            QMutexLocker lock(&platform.browser.mutex);
            platform.browser.page = Page{url, title};
        }
        bridge().waitForScripts();
        bridge().setPage(Page{url, title});
    }

    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
};

TEST_F(BrowserViewsTest, EachToolAndSiteShowsItsPanel) {
    ViewHarness view("BrowserView.qml", {760, 152}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(textOf(view, "host"), "example.org");
    EXPECT_EQ(view.countShown("tool-site"), 0);
    EXPECT_EQ(view.countShown("copyMarkdown"), 1) << "the page panel first";

    // The list ends with "page", so this is the stored tool when the sites below begin.
    const struct {
        const char* tool;
        const char* item;
    } tools[] = {
        {"tabs", "count"}, {"read", "action-Streść"}, {"time", "tool"}, {"page", "copyMarkdown"}};
    for (const auto& c : tools) {
        click(view.find(QString("tool-") + c.tool));
        EXPECT_EQ(Settings::browserTool.value(), c.tool);
        EXPECT_EQ(view.countShown(c.item), 1) << c.tool;
    }

    const struct {
        const char* url;
        const char* chip;
        const char* item;
    } sites[] = {
        {"https://www.youtube.com/watch?v=abc", "YouTube", "copyMoment"},
        {"https://github.com/owner/repo", "GitHub", "copyClone"},
        {"https://www.facebook.com/", "Facebook", "section-Marketplace"},
        {"https://www.instagram.com/some.user/", "Instagram", "copyHandle"},
    };
    // One view lives through all the sites, so the chip is looked up again after each page instead
    // of being kept, as it may have been rebuilt. Nothing is clicked here: the page change alone
    // selects the site's chip.
    for (const auto& c : sites) {
        show(c.url);
        QQuickItem* chip = view.find("tool-site");
        ASSERT_NE(chip, nullptr) << c.url;
        EXPECT_EQ(chip->property("title").toString(), c.chip);
        EXPECT_TRUE(chip->property("selected").toBool());
        EXPECT_EQ(view.countShown(c.item), 1) << c.url;
        EXPECT_TRUE(view.errors().isEmpty()) << c.url << view.errors().toStdString();
    }
    // A site without a tool of its own takes the chip away. The site's tool was selected until
    // now, so the view has to fall back, and the stored tool becomes "page" again.
    show("https://www.netflix.com/browse");
    EXPECT_EQ(view.countShown("tool-site"), 0);
    EXPECT_EQ(Settings::browserTool.value(), "page");
    EXPECT_EQ(view.countShown("copyMarkdown"), 1);
}

TEST_F(BrowserViewsTest, ASiteChangeBringsAFreshSitePanel) {
    show("https://www.facebook.com/");
    ViewHarness view("BrowserView.qml", {760, 152}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // The confirmation belongs to the panel. Both sites are social ones, so a panel reused across
    // the change would still say that something was copied.
    click(view.find("copyLink"));
    EXPECT_EQ(view.countShown("copied"), 1);

    show("https://www.instagram.com/some.user/");
    EXPECT_EQ(view.countShown("copied"), 0) << "the photo site's panel has copied nothing";
    EXPECT_EQ(textOf(view, "heading"), "@some.user");
}

TEST_F(BrowserViewsTest, PagePanelShowsThePageItsQRCodeAndItsProblems) {
    ViewHarness view("PagePanel.qml", {480, 110});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(textOf(view, "title"), "Wiadomości");
    EXPECT_EQ(textOf(view, "url"), "https://example.org/news");
    EXPECT_FALSE(view.find("qr")->isVisible());
    click(view.find("toggleQR"));
    EXPECT_TRUE(view.find("qr")->isVisible());
    EXPECT_EQ(view.find("toggleQR")->property("title").toString(), "Ukryj QR");
    // Hard-edged modules: only black and white in the code.
    const QImage code = view.grab(view.find("qrCode"));
    QSet<QRgb> colours;
    // One pixel in nine is sampled. Smoothing would leave greys along the edges of the modules,
    // and a third value in the set fails the check. The mask drops the alpha byte, so only the
    // colour itself is compared.
    for (int y = 0; y < code.height(); y += 3)
        for (int x = 0; x < code.width(); x += 3) colours.insert(code.pixel(x, y) & 0xffffff);
    EXPECT_LE(colours.size(), 2);

    click(view.find("copyMarkdown"));
    EXPECT_TRUE(view.find("copied")->isVisible());
    EXPECT_EQ(textOf(view, "copied"), "Skopiowano: Markdown");

    // A failed fetch puts the problem in the place of the page's details, while the QR code opened
    // earlier stays.
    platform.browser.status = BrowserAutomation::Status::Unavailable;
    bridge().fetchFrontPage();
    bridge().waitForScripts();
    EXPECT_TRUE(view.find("problem")->isVisible());
    EXPECT_FALSE(view.find("pageInfo")->isVisible());
    EXPECT_TRUE(view.find("qr")->isVisible()) << "the code stays";

    // A good fetch comes first to take the problem away, and its answer is waited for, because one
    // arriving after setPage would put the page back. Only then does the missing page alone
    // explain the hint and the closed QR code.
    platform.browser.status = BrowserAutomation::Status::Done;
    bridge().fetchFrontPage();
    bridge().waitForScripts();
    bridge().setPage(std::nullopt);
    EXPECT_TRUE(view.find("openHint")->isVisible());
    EXPECT_FALSE(view.find("qr")->isVisible());
}

TEST_F(BrowserViewsTest, TabRowsAndTheReadHint) {
    // The rows are named after a tab's first two numbers, as in "tab-1-2". The first tab has the
    // address of the page in front, so its row is the marked one.
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "Wiadomości", "https://example.org/news", "a"},
        {1, 2, "Inna", "https://other.example/", "b"},
        {1, 3, "Bez adresu", "", ""},
    };
    ViewHarness tabs("TabsPanel.qml", {480, 110});
    ASSERT_TRUE(tabs.errors().isEmpty()) << tabs.errors().toStdString();
    bridge().waitForScripts();
    EXPECT_EQ(textOf(tabs, "count"), "3 karty");
    EXPECT_EQ(tabs.countShown("tab-1-1"), 1);
    EXPECT_EQ(tabs.countShown("tab-1-2"), 1);
    EXPECT_NE(tabs.find("tab-1-1")->property("color"), tabs.find("tab-1-2")->property("color"))
        << "the tab in front is marked";
    // A row's tip is its address; a row without one shows no empty tip.
    {
        SteppedAnimations animations;
        // Returns the popups' texts as soon as one is shown, or an empty list after 1500 ms.
        // Running out of time is a valid outcome, hence the discarded result of the wait. The
        // animations are stepped inside the wait, so that a tip can finish appearing.
        const auto tipsAfterPointing = [&](const char* row) {
            pointAt(tabs.find(row));
            QStringList shown;
            (void)QTest::qWaitFor(
                [&] {
                    animations.step(100, 50);
                    shown = shownPopupTexts(tabs.root()->window());
                    return !shown.isEmpty();
                },
                1500);
            return shown;
        };
        // The row without an address goes first, while no tip has been up yet; one left over from
        // another row could otherwise be taken for its own.
        EXPECT_EQ(tipsAfterPointing("tab-1-3"), QStringList());
        EXPECT_EQ(tipsAfterPointing("tab-1-2"), QStringList{"https://other.example/"});
    }

    // With no text to give, the fake browser makes the reading fail. The failure line appears only
    // after an action has asked for the text.
    platform.browser.text.reset();
    ViewHarness read("ReadPanel.qml", {480, 110}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(read.errors().isEmpty()) << read.errors().toStdString();
    EXPECT_FALSE(read.find("failure")->isVisible());
    click(read.find("action-Streść"));
    bridge().waitForScripts();
    EXPECT_TRUE(read.find("failure")->isVisible());
}

TEST_F(BrowserViewsTest, VideoPanelShowsItsStateOrWhyNot) {
    show("https://www.youtube.com/watch?v=abc", "Kot - YouTube");
    // Position, length and speed, split by semicolons. The seconds are cut, not rounded: 3725.9
    // becomes 3725 = 1 x 3600 + 2 x 60 + 5, shown as 1:02:05, and 7200 becomes 2:00:00. The title
    // loses the site's suffix, so "Kot - YouTube" is shown as "Kot".
    platform.browser.scriptResult = "3725.9;7200;1.25";
    ViewHarness view("YouTubePanel.qml", {480, 110});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    bridge().waitForScripts();
    EXPECT_TRUE(view.find("thumbnail")->isVisible());
    EXPECT_EQ(textOf(view, "title"), "Kot");
    EXPECT_EQ(textOf(view, "status"), "1:02:05 / 2:00:00 · 1.25×");

    // The panel repeats its reading by the clock, so two seconds on the fake clock bring a new
    // script run, which now fails.
    platform.browser.scriptStatus = BrowserAutomation::Status::Unavailable;
    platform.clock.advance(2);
    bridge().waitForScripts();
    EXPECT_TRUE(view.find("hint")->isVisible());
    click(view.find("copyLink"));
    EXPECT_FALSE(view.find("hint")->isVisible()) << "the copy's line outranks the hint";
    EXPECT_EQ(textOf(view, "copied"), "Skopiowano: link");

    show("https://example.org/");
    EXPECT_FALSE(view.find("thumbnail")->isVisible());
    EXPECT_TRUE(view.find("noVideo")->isVisible());
    EXPECT_FALSE(view.find("buttons")->isVisible());
}

TEST_F(BrowserViewsTest, VideoPanelButtonsStayInsideThePanel) {
    show("https://www.youtube.com/watch?v=abc", "Kot - YouTube");
    const auto right = [](const QQuickItem* item) {
        return item->mapRectToScene(item->boundingRect()).right();
    };
    // The room beside the pad in the open notch on a screen without a
    // cut-out, and a wider one: every title whole.
    for (int width : {kCompanionTab.width() - 291, 497}) {
        ViewHarness view("YouTubePanel.qml", {width, 112});
        ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
        layOut(view.root());
        for (const char* button : {"copyLink", "copyMoment", "copyThumbnail"}) {
            const QQuickItem* chip = view.find(button);
            ASSERT_NE(chip, nullptr) << button;
            // A chip squeezed below its natural width could not show its title whole and might
            // still pass the edge check below. Both are needed: the full width, and an end inside
            // the panel.
            EXPECT_EQ(chip->width(), chip->property("naturalWidth").toReal())
                << button << " at " << width;
            EXPECT_LE(right(chip), width) << button << " at " << width;
        }
    }
}

TEST_F(BrowserViewsTest, TheToolBarAndThePanelsFitTheOpenTab) {
    NotchState plain{NotchState::Geometry{QSizeF(120, 7), false}};
    plain.setTab(NotchTab::Tab::Browser);
    ViewHarness view("BrowserView.qml", kCompanionTab,
                     {{"notchState", QVariant::fromValue(&plain)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    const QRectF tab(QPointF(0, 0), kCompanionTab);
    // Each site with its own tool, and an ordinary page named by its colours.
    for (const char* url : {"https://www.youtube.com/watch?v=abc", "https://github.com/owner/repo",
                            "https://www.facebook.com/", "https://www.instagram.com/some.user/",
                            "https://example.org/news"}) {
        show(url, "Kot");
        expectTextsWholeAndApart(view.find("toolBar"), tab, url);
        expectTextsWholeAndApart(view.find("tool"), tab, url);
        EXPECT_EQ(view.find("host")->property("text").toString(), QUrl(url).host().remove("www."));
    }

    // The page tool with its QR code, a reading time and a copy confirmation,
    // in the room beside the pad.
    {
        // The bridge's scripts read this text, so it is changed under the mutex and before the
        // reading time is asked for.
        QMutexLocker lock(&platform.browser.mutex);
        platform.browser.text = QString("słowo ").repeated(1234);
    }
    const QSize room(kCompanionTab.width() - 291, 112);
    ViewHarness page("PagePanel.qml", room);
    click(page.find("toggleQR"));
    click(page.find("readingTime"));
    bridge().waitForScripts();
    // The copy comes last, after the wait, so that the QR code, the reading time and the
    // confirmation are up together and the room is at its fullest.
    click(page.find("copyMarkdown"));
    layOut(page.root());
    ASSERT_TRUE(page.find("qr")->isVisible());
    ASSERT_TRUE(page.find("copied")->isVisible());
    ASSERT_TRUE(page.find("reading")->isVisible());
    expectTextsWholeAndApart(page.root(), QRectF(QPointF(0, 0), room), "page tool");
    EXPECT_FALSE(sceneRect(page.find("copied")).intersects(sceneRect(page.find("qr"))))
        << "the confirmation lies under the QR code";
}

TEST_F(BrowserViewsTest, CodeHostingHintAndPhotoSiteHandle) {
    // Two path parts do not make a repository: this settings page has the same shape as
    // owner/repo, yet has to show the hint.
    show("https://github.com/settings/profile");
    ViewHarness github("GitHubPanel.qml", {480, 110});
    ASSERT_TRUE(github.errors().isEmpty()) << github.errors().toStdString();
    EXPECT_TRUE(github.find("hint")->isVisible());
    EXPECT_FALSE(github.find("copyClone")->isVisible());
    // Deeper pages still belong to their repository: of owner/repo/issues/3 only the first two
    // parts are shown.
    show("https://github.com/owner/repo/issues/3");
    EXPECT_FALSE(github.find("hint")->isVisible());
    EXPECT_EQ(textOf(github, "repository"), "owner/repo");

    // The first path part of a post, "p", is not a user, so the heading keeps the site's name and
    // there is no handle to copy.
    show("https://www.instagram.com/p/abc");
    ViewHarness social("SocialPanel.qml", {480, 110}, {{"site", "instagram"}});
    ASSERT_TRUE(social.errors().isEmpty()) << social.errors().toStdString();
    EXPECT_EQ(textOf(social, "heading"), "Instagram");
    EXPECT_FALSE(social.find("copyHandle")->isVisible());
    EXPECT_EQ(social.countShown("section-Odkrywaj"), 1);
    show("https://www.instagram.com/some.user/");
    EXPECT_EQ(textOf(social, "heading"), "@some.user");
    EXPECT_TRUE(social.find("copyHandle")->isVisible());
}

TEST_F(BrowserViewsTest, EarBarAndPad) {
    ViewHarness bar("BrowserEarBar.qml", {600, 40}, {{"cutout", 200}});
    ASSERT_TRUE(bar.errors().isEmpty()) << bar.errors().toStdString();
    EXPECT_EQ(bar.countShown("key-br.back"), 1);
    EXPECT_EQ(bar.countShown("key-br.tabs"), 1);
    // The gap is the cut-out of 200 plus 20. That leaves (600 - 220) / 2 = 190 on a side, of which
    // the left ear takes 98 for its keys; with the reactions below it takes 126.
    EXPECT_EQ(bar.find("leftEar")->width(), 98);
    EXPECT_EQ(bar.find("gap")->width(), 220);

    ViewHarness pad("BrowserPad.qml", {262, 130});
    ASSERT_TRUE(pad.errors().isEmpty()) << pad.errors().toStdString();
    EXPECT_EQ(textOf(pad, "pageTitle"), "Nawigacja");
    // A page button's name ends in whether it is the chosen one, so the click turns
    // "brpage-1-false" into "brpage-1-true".
    click(pad.find("brpage-1-false"));
    EXPECT_EQ(Settings::browserPadPage.value(), 1);
    EXPECT_EQ(textOf(pad, "pageTitle"), "Strona");
    EXPECT_EQ(pad.countShown("brpage-1-true"), 1);
    show("https://x.com/home");
    EXPECT_EQ(textOf(pad, "pageTitle"), "X");
    EXPECT_EQ(pad.countShown("key-x.like"), 1);

    // The social site's like key turns the ear bar into the reactions and
    // puts the picker over the pad's keys.
    show("https://www.facebook.com/");
    EXPECT_EQ(pad.countShown("reactionPicker"), 0);
    // The click is made in the bar, yet the pad shows its picker too, as both views follow the one
    // shared reaction service. Cancelling in the pad below closes the bar's row in the same way.
    click(bar.find("key-fb.like"));
    EXPECT_EQ(bar.countShown("key-fb.like"), 0);
    EXPECT_EQ(bar.countShown("reaction-like"), 1);
    EXPECT_EQ(bar.countShown("reaction-angry"), 1);
    EXPECT_EQ(bar.find("leftEar")->width(), 126);
    EXPECT_EQ(pad.find("reactionPicker")->property("visible"), true);
    // The emoji keep their own colours: the thumb is drawn, and drawn yellow.
    for (ViewHarness* view : {&bar, &pad}) {
        const QImage key = view->grab(view->find("reaction-like"));
        // Strong red and green with little blue is yellow. White has a blue of 255, and a grey
        // this bright has as much blue as red, so a glyph drawn in either adds nothing to the
        // count.
        qsizetype yellow = 0;
        for (int y = 0; y < key.height(); ++y)
            for (int x = 0; x < key.width(); ++x) {
                const QColor c = key.pixelColor(x, y);
                yellow += c.red() > 180 && c.green() > 120 && c.blue() < 90;
            }
        EXPECT_GT(yellow, 20);
    }
    click(pad.find("cancelReactions"));
    EXPECT_EQ(bar.countShown("key-fb.like"), 1);
    EXPECT_EQ(bar.find("leftEar")->width(), 98);

    // A reaction that finds no post: its hint stays within the pad, whole.
    FacebookReactions::shared().react("love");
    FacebookReactions::shared().waitForReactions();
    QQuickItem* hint = shownItem(pad, "reactionStatus");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(sceneRect(pad.root()).contains(sceneRect(hint)))
        << "the hint over x " << sceneRect(hint).left() << " to " << sceneRect(hint).right();
    expectTextsWholeAndApart(hint, sceneRect(pad.root()), "reaction hint");
}

TEST_F(BrowserViewsTest, ThePadHeaderNamesTheBrowserShortWhereTheFullNameDoesNotFit) {
    bridge().setAppName("Chromium Web Browser", "Chromium");
    // The video site's groups come before the browser's: the most page keys.
    show("https://www.youtube.com/watch?v=abc", "Kot - YouTube");
    // At 230 the full name is wider than the room in every desktop's face,
    // the short one narrower.
    for (auto [width, shown] : {std::pair{230, "Chromium"}, {600, "Chromium Web Browser"}}) {
        ViewHarness pad("BrowserPad.qml", {width, 130});
        ASSERT_TRUE(pad.errors().isEmpty()) << pad.errors().toStdString();
        layOut(pad.root());
        EXPECT_EQ(textOf(pad, "appName"), shown) << width;
        expectTextsWholeAndApart(pad.find("header"), sceneRect(pad.root()), "pad header");
    }
}

TEST_F(BrowserViewsTest, CompactFormWithoutACutOutIsOneRowOfTheEarShortcuts) {
    NotchState plain{NotchState::Geometry{QSizeF(120, 7), false}};
    plain.setTab(NotchTab::Tab::Browser);
    const QRectF panel(0, 0, 420, 40);
    ViewHarness view("BrowserView.qml", panel.size().toSize(),
                     {{"notchState", QVariant::fromValue(&plain)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("fullTab")->isVisible());

    // On a notch without a cut-out, asking for the mini form does not switch on the mini mode, so
    // the view cannot go by isMiniMode to choose its compact row.
    plain.setEditorsMini(true);
    ASSERT_FALSE(plain.isMiniMode()) << "no cut-out: the notch gives the tab 420 x 40";
    EXPECT_FALSE(view.find("fullTab")->isVisible()) << "the full tab would be cut off";
    // Looks the item up on each call, as the row changes with the page. An item that is missing,
    // hidden or partly outside the 420 x 40 panel counts as not shown.
    const auto shownIn = [&](const QString& name) {
        const QQuickItem* item = shownItem(view, name);
        return item && panel.contains(sceneRect(item));
    };
    // Every key of both sides of the ear bar, whole, in one row, then the hint.
    const struct {
        const char* url;
        QStringList keys;
    } sites[] = {
        {"https://example.org/news",
         {"br.back", "br.forward", "br.reload", "br.find", "br.tabs", "br.newtab"}},
        {"https://www.youtube.com/watch?v=abc",
         {"yt.back10", "yt.play", "yt.fwd10", "yt.next", "yt.mute", "yt.full"}},
    };
    for (const auto& [url, keys] : sites) {
        show(url);
        // The right edge of the tile before. A left edge that never falls behind it proves the
        // order and the lack of overlap, and the height proves a single row, as two rows of 28
        // would need 56 in a panel of 40. Six tiles take 6 x 38 = 228 of the 420; the rest is for
        // the gaps and the hint.
        double lastRight = 0;
        for (const QString& id : keys) {
            ASSERT_TRUE(shownIn("key-" + id)) << url << " " << id.toStdString();
            const QRectF tile = sceneRect(shownItem(view, "key-" + id));
            EXPECT_EQ(tile.size(), QSizeF(38, 28)) << id.toStdString();
            EXPECT_GE(tile.left(), lastRight) << "keys overlap at " << id.toStdString();
            lastRight = tile.right();
        }
        EXPECT_TRUE(shownIn("expandHint")) << url;
        EXPECT_GE(sceneRect(view.find("expandHint")).left(), lastRight) << url;
    }

    // The social site's like key turns the row into the seven reactions.
    show("https://www.facebook.com/");
    click(shownItem(view, "key-fb.like"));
    for (const char* reaction : {"reaction-like", "reaction-angry", "closeReactions"})
        EXPECT_TRUE(shownIn(reaction)) << reaction;
    EXPECT_EQ(shownItem(view, "key-fb.like"), nullptr);
    click(view.find("closeReactions"));
    EXPECT_TRUE(shownIn("key-fb.like"));

    plain.setEditorsMini(false);
    EXPECT_TRUE(view.find("fullTab")->isVisible());
}

// The compact bar in the panel as it is drawn, in a window as wide as the
// notch's: a panel without a compositor is cut to its outline, so each help
// of the bar lies within it, also those of the keys at both ends.
TEST_F(BrowserViewsTest, TheCompactBarsHelpsLieWithinTheDrawnPanel) {
    SteppedAnimations animations;
    NotchState plain{NotchState::Geometry{QSizeF(120, 7), false}};
    plain.setTab(NotchTab::Tab::Browser);
    plain.setEditorsMini(true);
    plain.setIsExpanded(true);
    // Two kinds of time have to pass: the fake clock's, for what waits for a delay, and the
    // animations', which are stepped by hand. The panel is measured only after both, since a shell
    // still growing would give too small a frame.
    platform.clock.advance(1);
    ViewHarness view("NotchRootView.qml", {1284, 360},
                     {{"notchState", QVariant::fromValue(&plain)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    animations.step(1500, 50);
    platform.clock.advance(2);
    animations.step(500, 50);
    QQuickItem* shell = view.find("shell");
    auto* background = qobject_cast<NotchOutlineItem*>(view.find("background"));
    ASSERT_TRUE(shell && background);
    const QRectF frame = shell->mapRectToScene(QRectF(0, 0, shell->width(), shell->height()));
    // The drawn shape is used instead of the frame's rectangle, which would also accept a tip
    // lying in a corner that the outline cuts off. As a region it can be subtracted from the tip's
    // rectangle, and anything left over lies outside the panel.
    const QRegion outline(background->shape().path(frame).toFillPolygon().toPolygon(),
                          Qt::WindingFill);

    const struct {
        const char* item;
        QString help;
    } helps[] = {
        {"key-br.back", QString::fromUtf8("Wstecz (Alt+←)")},
        {"key-br.newtab", "Nowa karta (Ctrl+T)"},
        {"expandHint", QString::fromUtf8("Najedź, żeby rozwinąć Internet")},
    };
    for (const auto& c : helps) {
        QQuickItem* item = shownItem(view, c.item);
        ASSERT_NE(item, nullptr) << c.item;
        pointAt(item);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                animations.step(100, 50);
                return shownPopupTexts(item->window()) == QStringList{c.help};
            },
            5000))
            << c.item << ": " << shownPopupTexts(item->window()).join(", ").toStdString();
        QQuickItem* tip = nullptr;
        // A std::function, since the search calls itself. It begins at the window's content item
        // because a popup is placed in the window's overlay, not under the key it belongs to. The
        // last visible popup found wins, and the wait above allowed a single text.
        const std::function<void(QQuickItem*)> findTip = [&](QQuickItem* under) {
            for (QQuickItem* child : under->childItems()) {
                if (child->isVisible() && child->inherits("QQuickPopupItem")) tip = child;
                findTip(child);
            }
        };
        findTip(item->window()->contentItem());
        ASSERT_NE(tip, nullptr);
        const QRect shown = tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height())).toRect();
        EXPECT_TRUE(QRegion(shown).subtracted(outline).isEmpty())
            << c.item << " shows its help over x " << shown.left() << " to " << shown.right()
            << ", y " << shown.top() << ", the panel over x " << frame.left() << " to "
            << frame.right();
        // The pointer leaves the panel, and the tip must be gone before the next round, or else
        // the search there could pick the wrong popup.
        QTest::mouseMove(view.root()->window(), frame.bottomRight().toPoint() + QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                animations.step(100, 50);
                return shownPopupTexts(item->window()).isEmpty();
            },
            5000));
    }
}

TEST_F(BrowserViewsTest, TabsPanelClosesDuplicates) {
    platform.browser.tabList = QList<BrowserAutomation::Tab>{
        {1, 1, "A", "https://a.example/", "a1"},
        {1, 2, "A", "https://a.example/", "a2"},
    };
    ViewHarness view("TabsPanel.qml", {500, 120});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // The list has to be in before the click, since the duplicates are found in it. Of the two
    // tabs with one address one is kept, so the message counts 1.
    bridge().waitForScripts();
    click(view.find("closeDuplicates"));
    bridge().waitForScripts();
    EXPECT_EQ(textOf(view, "message"), "Zamknięto 1 powtórzoną kartę");
}

// The header beside the pad, as the open tab gives it room: the count of
// any number of tabs the list holds (up to its 1000) and the three chips,
// each title whole.
TEST_F(BrowserViewsTest, TheTabsHeaderFitsEveryChipWhole) {
    const QSize room(kCompanionTab.width() - 291, 112);
    const QStringList& titles = layout::content::browserTabs;
    // The counts run from one digit to four and through the Polish plural forms, which differ in
    // length: one tab, few as in 3, 24 and 124, and many as in 1000.
    for (const int count : {1, 3, 24, 124, 1000}) {
        QList<BrowserAutomation::Tab> list;
        // Titles repeat once their list is used up, but the running number gives each tab its own
        // address, so none is a duplicate of another.
        for (int i = 0; i < count; ++i)
            list.append({1, i + 1, titles[i % titles.size()],
                         QString("https://strona%1.example.pl/").arg(i), QString::number(i)});
        platform.browser.tabList = list;
        ViewHarness tabs("TabsPanel.qml", room);
        ASSERT_TRUE(tabs.errors().isEmpty()) << tabs.errors().toStdString();
        bridge().waitForScripts();
        // The space after the number matters: without it, "1" would also match a count of 1000.
        ASSERT_TRUE(textOf(tabs, "count").startsWith(QString::number(count) + " "))
            << textOf(tabs, "count").toStdString();
        const std::string where = std::to_string(count) + " tabs";
        expectTextsWholeAndApart(tabs.find("header"), QRectF(QPointF(0, 0), room), where.c_str());
    }
}

// The panel opened on the social site stores the site's tool as its views
// are made, and the reactions come and go: the notch lays itself out again
// each time without a binding that sets itself while it is being set.
TEST_F(BrowserViewsTest, OpeningOnTheSocialSiteWithItsReactionsLoopsNoBinding) {
    SteppedAnimations animations;
    // The tab and the page are set before the view exists, so the views are made with the social
    // site already open instead of changing to it later.
    state.setTab(NotchTab::Tab::Browser);
    show("https://www.facebook.com/");
    ViewHarness view("NotchRootView.qml", {1284, 360},
                     {{"notchState", QVariant::fromValue(&state)}});
    FacebookReactions& reactions = FacebookReactions::shared();
    // The steps run in order and build on one another: the reactions stay open while the notch
    // closes and opens again, and the last two steps take them through the compact form.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"opened", [&] { state.setIsExpanded(true); }},
        {"reactions shown", [&] { reactions.setOpen(true); }},
        {"closed over the reactions", [&] { state.setIsExpanded(false); }},
        {"opened again", [&] { state.setIsExpanded(true); }},
        {"reactions hidden", [&] { reactions.setOpen(false); }},
        {"compact with the reactions",
         [&] {
             state.setEditorsMini(true);
             reactions.setOpen(true);
         }},
        {"closed", [&] { state.setIsExpanded(false); }},
    };
    // QML reports a binding loop as a warning when it happens, so the clock and the animations run
    // after each step before the errors are read, and the name tells at which step they were seen.
    for (const auto& [name, step] : steps) {
        step();
        platform.clock.advance(1);
        animations.step(1000, 50);
        EXPECT_TRUE(view.errors().isEmpty()) << name << ": " << view.errors().toStdString();
    }
    EXPECT_EQ(Settings::browserTool.value(), "site") << "the social site's tool was stored";
    reactions.setOpen(false);
}

}  // namespace
