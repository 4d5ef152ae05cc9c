/*
 * Pins down the numbers behind the notch's layout. NotchLayout::geometryFor turns a screen and a
 * style into the geometry a NotchState starts from; NotchSizes works out the sizes of the content,
 * the open notch and its panel from that state, while NotchInputs gives widths and sizes that
 * depend on the tab, settings and shared services. The tests change those services and settings
 * and ask again, mostly comparing whole sizes. Expected values are often written as sums, so that
 * the parts stay visible. The last test covers how a host name is matched to a site.
 */
#include <gtest/gtest.h>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/NotchState.h"
#include "drives/DriveMonitor.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "notch/NotchInputs.h"
#include "notch/NotchLayout.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "support/DriveVolumes.h"
#include "support/QtPrinters.h"
#include "widgets/WidgetStore.h"

namespace {

using Tab = NotchTab::Tab;
using Kind = NotchState::CutoutKind;

// A 1512-wide screen with a physical cut-out of `cutout` points and a menu
// bar `menuBar` high; cutout 0 gives a screen without one.
ScreenInfo screenWithCutout(double cutout, double menuBar = 32) {
    ScreenInfo info = FakeScreens::plainScreen();
    info.visibleFrame = info.frame.adjusted(0, menuBar, 0, 0);
    if (cutout > 0) {
        info.safeAreaTopInset = 32;
        // The cut-out is what the two areas beside it leave free: for 185 each is 663.5 wide, and
        // 1512 - 2 * 663.5 gives 185 back.
        info.auxiliaryTopLeftWidth = info.auxiliaryTopRightWidth = (1512 - cutout) / 2;
    }
    return info;
}

TEST(CutoutGeometryTest, KindsAndSizesByScreenAndStyle) {
    FakePlatform platform;
    struct Case {
        double cutout;
        const char* style;
        Kind kind;
        QSizeF notch;
        double topGap;
        double topBand;
    };
    // An unknown style gives the same as "auto". A 60-point cut-out becomes the system island even
    // when "island" is asked for, and only "notch" keeps it a notch. Without a cut-out, "notch"
    // draws none either. The system island's gap of 38 puts it below the 32-point menu bar.
    for (const Case& c : {
             Case{185, "auto", Kind::Notch, {185, 32}, 0, 32},
             Case{185, "bogus", Kind::Notch, {185, 32}, 0, 32},
             Case{185, "island", Kind::Island, {193, 24}, 4, 26},
             Case{185, "system", Kind::SystemIsland, {185, 32}, 38, 28},
             Case{185, "notch", Kind::Notch, {185, 32}, 0, 32},
             Case{60, "auto", Kind::SystemIsland, {60, 32}, 38, 28},
             Case{60, "island", Kind::SystemIsland, {60, 32}, 38, 28},
             Case{60, "notch", Kind::Notch, {60, 32}, 0, 32},
             Case{0, "auto", Kind::None, {120, 7}, 0, 32},
             Case{0, "notch", Kind::None, {120, 7}, 0, 32},
             Case{0, "island", Kind::Island, {38, 24}, 4, 26},
             Case{0, "system", Kind::SystemIsland, {30, 32}, 38, 28},
         }) {
        NotchState state(NotchLayout::geometryFor(screenWithCutout(c.cutout), c.style));
        SCOPED_TRACE(testing::Message() << c.cutout << " " << c.style);
        EXPECT_EQ(NotchSizes(state).cutoutKind(), c.kind);
        EXPECT_EQ(state.notchSize(), c.notch);
        EXPECT_EQ(state.topGap(), c.topGap);
        EXPECT_EQ(NotchSizes(state).topBand(), c.topBand);
        EXPECT_EQ(state.menuBarHeight(), 32);
    }
}

TEST(CutoutGeometryTest, MenuBarIsAtLeast24AndPlainScreensDrawASmallNotch) {
    FakePlatform platform;
    NotchState state(NotchLayout::geometryFor(screenWithCutout(0, 0), "auto"));
    EXPECT_EQ(state.menuBarHeight(), 24);
    EXPECT_EQ(NotchSizes(state).effectSize(), QSizeF(136, 90));
    // Only one auxiliary area: no cut-out can be measured.
    ScreenInfo oneSided = screenWithCutout(185);
    // With one side at 0 the width between the areas would mean nothing, so the result is that of
    // a screen without a cut-out, 120 by 7.
    oneSided.auxiliaryTopRightWidth = 0;
    EXPECT_EQ(NotchLayout::geometryFor(oneSided, "auto").notchSize, QSizeF(120, 7));
}

// Two states side by side, one with a 185-point cut-out and one without, as the same tab can need
// a different size on each. The platform comes first, so it is there before the states and
// outlives them.
class ExpandedSizeTest : public testing::Test {
protected:
    FakePlatform platform;
    NotchState notch{NotchLayout::geometryFor(screenWithCutout(185), "auto")};
    NotchState plain{NotchLayout::geometryFor(screenWithCutout(0), "auto")};
};

TEST_F(ExpandedSizeTest, TabContentSizes) {
    struct Case {
        Tab tab;
        QSizeF size;
    };
    for (const Case& c : {Case{Tab::Radio, {924, 172}}, Case{Tab::Writers, {760, 152}},
                          Case{Tab::Prompter, {560, 140}}, Case{Tab::Settings, {780, 246}},
                          Case{Tab::Mirror, {362, 230}}, Case{Tab::Drives, {352, 152}},
                          Case{Tab::Nook, {914, 152}}})
        EXPECT_EQ(NotchInputs::tabContentSize(c.tab, false), c.size)
            << NotchTab::rawValue(c.tab).toStdString();

    // Tab sizes follow live data and settings: three sticks widen Drives from 352 to 976, and the
    // mirror's size and shape change both of its measures.
    attachSticks(platform, 3);
    EXPECT_EQ(NotchInputs::tabContentSize(Tab::Drives, false).width(), 976);
    platform.defaults.setValue("mirror.size", "huge");
    platform.defaults.setValue("mirror.shape", "circle");
    EXPECT_EQ(NotchInputs::tabContentSize(Tab::Mirror, false), QSizeF(344, 330));
}

TEST_F(ExpandedSizeTest, WidgetBoardsGrowWithTheirWidgetsUpTo1180) {
    using W = NookWidget::Kind;
    // Quick is given no widgets here and serves as the empty board below.
    WidgetStore::shared().setLayouts({{Tab::Nook, {W::Music, W::Stats, W::Weather, W::Todo}},
                                      {Tab::Tools, QList<W>(NookWidget::allCases())}});
    EXPECT_EQ(NotchInputs::tabContentSize(Tab::Nook, false).width(), 914);
    EXPECT_EQ(NotchInputs::tabContentSize(Tab::Nook, true).width(), 914 + 161);
    // A board holding every widget has nothing left to add.
    EXPECT_EQ(NotchInputs::tabContentSize(Tab::Tools, true).width(), 1180);
    // An empty board shows its add column, at the least width.
    EXPECT_EQ(NotchInputs::tabContentSize(Tab::Quick, false).width(), 340);
    // boardWidth gives the bare width of the widgets and the add column. Both results are under
    // 340, so the least width comes from tabContentSize and not from here.
    EXPECT_EQ(boardWidth({}, false), 52);
    EXPECT_EQ(boardWidth({}, true), 184);
}

TEST_F(ExpandedSizeTest, TabStripCountsAtMost200PerSide) {
    notch.setTab(Tab::Prompter);
    // The strip is 420 wide, 210 a side, of which 200 count. With 48 more on each side and the
    // cut-out that makes 681, wider than the 560 of the Prompter. Without a cut-out the content
    // decides: 560 + 24.
    EXPECT_EQ(NotchInputs::tabStripWidth(), 12 * 30 + 60);
    EXPECT_EQ(NotchSizes(notch).expandedSize(), QSizeF(2 * 248 + 185, 140 + 32 + 2));
    EXPECT_EQ(NotchSizes(plain).expandedSize(), QSizeF(584, 140 + 32 + 2));
}

TEST_F(ExpandedSizeTest, MiniBarIsTheCutoutPlusTwoEars) {
    FinalCutBridge::shared().setRunning(true);
    notch.setTab(Tab::Editors);
    notch.setEditorsMini(true);
    RadioService::shared().setPlaying(true);
    // Each ear is 108 + 42 wide, so the bar is 485. The playing radio adds 16 points of height, 18
    // in place of 2, until radio.onTop is switched off; the width stays.
    EXPECT_EQ(NotchSizes(notch).expandedSize(), QSizeF(185 + 2 * (108 + 42), 32 + 18));
    platform.defaults.setValue("radio.onTop", false);
    EXPECT_EQ(NotchSizes(notch).expandedSize(), QSizeF(185 + 2 * (108 + 42), 32 + 2));
    // Without a drawn notch the mini bar is a plain strip.
    plain.setEditorsMini(true);
    EXPECT_EQ(NotchSizes(plain).contentSize(), QSizeF(420, 40));
    // A file drag goes before the mini bar: both states now show the drop chooser at the same
    // size, with or without a cut-out.
    plain.setFileDrag(true);
    notch.setFileDrag(true);
    EXPECT_EQ(NotchSizes(plain).contentSize(), QSizeF(644, 210));
    EXPECT_EQ(NotchSizes(notch).contentSize(), QSizeF(644, 210));
}

TEST_F(ExpandedSizeTest, EarWidths) {
    EXPECT_EQ(NotchInputs::earWidth(Tab::Musicians), 132);
    EXPECT_EQ(NotchInputs::earWidth(Tab::Writers), 132);
    WritersBridge::shared().setMode(WritersBridge::Mode::Sheets);
    EXPECT_EQ(NotchInputs::earWidth(Tab::Writers), 98);
    // The wider ear takes both, open reactions and a Facebook page. Open without a page gives 98,
    // with the page 126, and closing them brings back 98.
    FacebookReactions::shared().setOpen(true);
    EXPECT_EQ(NotchInputs::earWidth(Tab::Browser), 98);  // no page
    BrowserBridge::shared().setPage(BrowserBridge::Page{"https://www.m.facebook.com/x", ""});
    EXPECT_EQ(NotchInputs::earWidth(Tab::Browser), 126);
    FacebookReactions::shared().setOpen(false);
    EXPECT_EQ(NotchInputs::earWidth(Tab::Browser), 98);
}

TEST_F(ExpandedSizeTest, DropChooserWidthByDestinations) {
    // The width does not simply grow with the count: four and five destinations share 1284, and
    // six need less.
    for (auto [n, width] : {std::pair{0, 644}, {4, 1284}, {5, 1284}, {6, 1124}}) {
        SendStore::shared().setDestinations(QList<SendDestination>(n));
        EXPECT_EQ(NotchInputs::dropChooserWidth(), width) << n;
    }
}

TEST_F(ExpandedSizeTest, ThePanelGrowsToHoldWideAndTallContent) {
    // 246 is the height of the Settings tab, though that tab is not chosen here: the panel keeps
    // room for it in advance.
    EXPECT_EQ(NotchSizes(notch).panelSize(), QSizeF(1284, 32 + 246 + 2 + 80));
    attachSticks(platform, 4);
    notch.setTab(Tab::Drives);
    EXPECT_EQ(NotchSizes(notch).panelSize().width(), 1312);
    SendStore::shared().setDestinations(QList<SendDestination>(4));
    notch.setFileDrag(true);
    // The drag replaces the tab's content, so the width follows the chooser for four destinations,
    // 1284 + 24, and no longer the 1312 of the drives.
    EXPECT_EQ(NotchSizes(notch).panelSize().width(), 1308);
    notch.setFileDrag(false);
    platform.defaults.setValue("mirror.size", "huge");
    notch.setTab(Tab::Mirror);
    // The huge mirror is taller than Settings, so its 332 takes the place of 246 + 2, while the
    // width falls back to 1284.
    EXPECT_EQ(NotchSizes(notch).panelSize(), QSizeF(1284, 32 + 332 + 80));
}

TEST(SiteForHostTest, MatchesDomainsAndTheirSubdomains) {
    using Site = BrowserBridge::Site;
    // Case does not matter, and a subdomain counts only after a dot: m.youtube.com matches,
    // notyoutube.com does not. Another ending, as in github.dev, or an empty host gives Generic.
    for (auto [host, site] : {std::pair{"YouTube.com", Site::Youtube},
                              {"m.youtube.com", Site::Youtube},
                              {"notyoutube.com", Site::Generic},
                              {"twitter.com", Site::X},
                              {"x.com", Site::X},
                              {"gist.github.com", Site::Github},
                              {"github.dev", Site::Generic},
                              {"fb.com", Site::Facebook},
                              {"www.instagram.com", Site::Instagram},
                              {"", Site::Generic}})
        EXPECT_EQ(BrowserBridge::siteForHost(host), site) << host;
}

}  // namespace
