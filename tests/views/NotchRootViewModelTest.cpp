/*
 * Drives a NotchRootViewModel through settings, notch state and activity, media and companion
 * services, then checks the outline, frame, background, content and animation it reports.
 * Settings, time and the front application come from a FakePlatform whose clock moves when a test
 * advances it, so a phase such as opening can be examined before and after it ends. The services
 * reached through shared() are singletons that outlive a single test case, which is why several
 * tests put them back at the end. Signal spies are created late, just before the step whose
 * notification matters.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "activities/ActivityCenter.h"
#include "assistant/QuickTranslation.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/FirstFrameHold.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "media/NowPlayingService.h"
#include "media/RadioService.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "support/NowPlayingFixtures.h"
#include "views/AppThemeCenter.h"
#include "views/NotchRootViewModel.h"
#include "widgets/ClipboardService.h"
#include "widgets/WidgetStore.h"

namespace {

using Tab = NotchTab::Tab;
using Background = NotchRootViewModel::Background;

// Island here is a notch drawn as an island: geometry() leaves hasNotch true for it. The system
// island is a different setup, built by hand in WhichCollapsedViewShows.
enum class Screen { Notch, Island, Plain };

// The sizes feed the expected radii. A plain screen gets a 7 high strip, so its collapsed bottom
// radius of 3.5 is half the height; the island's 16 is half of 32.
NotchState::Geometry geometry(Screen screen) {
    NotchState::Geometry g;
    g.notchSize = screen == Screen::Plain ? QSizeF(120, 7) : QSizeF(185, 32);
    g.hasNotch = screen != Screen::Plain;
    g.isIsland = screen == Screen::Island;
    return g;
}

// Member order matters. The platform is built first, so the state and the model start with the
// fake settings and clock in place, and it is destroyed last. The model goes before the state
// whose address it was given.
struct Root {
    explicit Root(Screen screen = Screen::Notch) : state(geometry(screen)) {
        model.setNotchState(&state);
    }
    FakePlatform platform;
    NotchState state;
    NotchRootViewModel model;
};

// Each case sets the ticker and the expansion after the model exists, so the radii must follow
// later changes and not just the values found at construction.
TEST(NotchRootViewModelTest, OutlineRadiiPerScreenAndState) {
    struct Case {
        Screen screen;
        bool expanded;
        const char* ticker;
        double top;
        double bottom;
    };
    // Expanded outlines share a bottom radius of 54, and the island keeps a square top in both
    // states. The date ticker raises the collapsed bottom radius to 18, except on the plain
    // screen, which stays at 3.5.
    const Case cases[] = {
        {Screen::Notch, false, "off", 8, 14},
        {Screen::Island, false, "off", 0, 16},
        {Screen::Plain, false, "off", 0, 3.5},
        {Screen::Notch, true, "off", 22, 54},
        {Screen::Island, true, "off", 0, 54},
        {Screen::Plain, true, "off", 22, 54},
        // The idle ticker is a card.
        {Screen::Notch, false, "date", 8, 18},
        {Screen::Island, false, "date", 0, 18},
        {Screen::Plain, false, "date", 0, 3.5},
    };
    for (const Case& c : cases) {
        Root root(c.screen);
        root.platform.defaults.setValue("ticker.mode", c.ticker);
        root.state.setIsExpanded(c.expanded);
        // Without this step the expanded cases would read the start shape of the opening instead
        // of the open outline.
        root.platform.clock.advance(1);  // past the opening phase
        EXPECT_DOUBLE_EQ(root.model.topRadius(), c.top) << int(c.screen) << c.expanded << c.ticker;
        EXPECT_DOUBLE_EQ(root.model.bottomRadius(), c.bottom)
            << int(c.screen) << c.expanded << c.ticker;
    }
}

// The bottom radius depends on what the activity carries: 14 for a plain one, 16 with headphone
// details, 18 with device details. The top stays at 8.
TEST(NotchRootViewModelTest, CollapsedOutlineOfActivitiesAndMusic) {
    Root notched;
    notched.platform.defaults.setValue("ticker.mode", "off");
    Activity volume("speaker.wave.2.fill", "Głośność", "40%", Qt::white);
    ActivityCenter::shared().show(volume, 3);
    EXPECT_DOUBLE_EQ(notched.model.topRadius(), 8);
    EXPECT_DOUBLE_EQ(notched.model.bottomRadius(), 14);
    Activity headphones = volume;
    headphones.headphones = HeadphoneInfo{};
    ActivityCenter::shared().show(headphones, 3);
    EXPECT_DOUBLE_EQ(notched.model.bottomRadius(), 16);
    // Copied from the plain activity, not from the headphones one, so the device details alone
    // account for the 18.
    Activity usb = volume;
    usb.device = DeviceInfo{};
    ActivityCenter::shared().show(usb, 3);
    EXPECT_DOUBLE_EQ(notched.model.bottomRadius(), 18);
}

// A playing track lifts the bottom radius of the plain screen from the resting 3.5 to 13, while
// its top corners stay square.
TEST(NotchRootViewModelTest, MusicOnAPlainScreenRoundsTheNotchMore) {
    Root plain(Screen::Plain);
    NowPlayingService::shared().setTrack(makeTrack("Song", "Band", true));
    EXPECT_EQ(plain.model.collapsedView(), "music");
    EXPECT_DOUBLE_EQ(plain.model.topRadius(), 0);
    EXPECT_DOUBLE_EQ(plain.model.bottomRadius(), 13);
}

// Pins down which content wins in the collapsed notch. With default settings the ticker shows; the
// pet appears once the ticker is off; an activity, playing music or buffering radio each displace
// the ticker. An empty string means nothing is shown.
TEST(NotchRootViewModelTest, WhichCollapsedViewShows) {
    struct Case {
        const char* name;
        std::function<void(FakePlatform&)> setUp;
        bool systemIsland;
        QString view;
    };
    const Case cases[] = {
        {"idle with the date", [](FakePlatform&) {}, false, "ticker"},
        {"idle without ticker: the pet",
         [](FakePlatform& p) { p.defaults.setValue("ticker.mode", "off"); }, false, "pet"},
        {"no pet by that name",
         [](FakePlatform& p) {
             // The ticker has to be off here, or it would be the view shown and the unknown pet
             // would go untested.
             p.defaults.setValue("ticker.mode", "off");
             p.defaults.setValue("pet.kind", "dragon");
         },
         false, ""},
        {"the pet in the Dock",
         [](FakePlatform& p) {
             p.defaults.setValue("ticker.mode", "off");
             p.defaults.setValue("pet.inDock", true);
         },
         false, ""},
        {"a live activity",
         [](FakePlatform&) {
             ActivityCenter::shared().show(Activity("bolt", "A", "", Qt::white), 3);
         },
         false, "activity"},
        {"music",
         [](FakePlatform&) { NowPlayingService::shared().setTrack(makeTrack("S", "", true)); },
         false, "music"},
        {"music on the system island",
         [](FakePlatform&) { NowPlayingService::shared().setTrack(makeTrack("S", "", true)); },
         true, ""},
        {"a paused track",
         [](FakePlatform& p) {
             // With the ticker off and no valid pet, nothing else can fill the notch, so the empty
             // result shows that a paused track does not count as music.
             p.defaults.setValue("ticker.mode", "off");
             p.defaults.setValue("pet.kind", "dragon");
             NowPlayingService::shared().setTrack(makeTrack("S", "", false));
         },
         false, ""},
        {"radio over a paused track",
         [](FakePlatform&) {
             // Buffering alone is enough for the radio view: no station has to be playing yet, and
             // the ticker left on by default gives way too.
             NowPlayingService::shared().setTrack(makeTrack("S", "", false));
             RadioService::shared().setBuffering(true);
         },
         false, "radio"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        // Runs before the state and model exist, so the model has to pick up what is already there
        // without having seen a change signal.
        c.setUp(platform);
        NotchState::Geometry g = geometry(Screen::Notch);
        g.systemIsland = c.systemIsland;
        // A system island reports isIsland without hasNotch, unlike Screen::Island, where both are
        // true.
        g.isIsland = c.systemIsland;
        g.hasNotch = !c.systemIsland;
        NotchState state(g);
        NotchRootViewModel model;
        model.setNotchState(&state);
        EXPECT_EQ(model.collapsedView(), c.view) << c.name;
        // Undoes what the case left in the shared services, since the next case builds a new model
        // on the same ones.
        NowPlayingService::shared().setTrack(std::nullopt);
        RadioService::shared().setBuffering(false);
        // Replaces an activity shown with a length of 3 by one with a length of 0, and the clock
        // step below lets it run out. This has to happen while this case's platform still exists.
        ActivityCenter::shared().show(Activity("bolt", "A", "", Qt::white), 0);
        platform.clock.advance(1);
    }
}

TEST(NotchRootViewModelTest, TheHolidayBadgeWaitsForTheStartsFirstFrameAtItsSize) {
    Root root;
    root.platform.defaults.setValue("debugHoliday", "christmas");
    // Taken before the hold, as the reference for the size both during the hold and after its
    // release.
    const QSizeF withBadge = root.model.frameSize();
    ASSERT_EQ(root.model.collapsedView(), "holiday");

    FirstFrameHold::shared().hold();
    EXPECT_EQ(root.model.collapsedView(), "");
    // The notch keeps the badge's size: the badge alone arrives.
    EXPECT_EQ(root.model.frameSize(), withBadge);

    // Created after the hold began, so the count covers the release alone. Without that signal the
    // view would not learn that the badge may appear.
    QSignalSpy changed(&root.model, &NotchRootViewModel::changed);
    FirstFrameHold::shared().release();
    EXPECT_EQ(root.model.collapsedView(), "holiday");
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(root.model.frameSize(), withBadge);
}

TEST(NotchRootViewModelTest, FrameFollowsTheState) {
    // Expected sizes are computed from the same state through NotchSizes, so this checks which
    // size the model picks in each phase, not the numbers themselves.
    Root root;
    EXPECT_EQ(root.model.frameSize(),
              NotchSizes(root.state).collapsedSize(NotchState::CollapsedMode::Idle));
    root.state.setIsExpanded(true);
    // The drop style grows out of the resting notch once its opening phase ends.
    EXPECT_EQ(root.model.frameSize(), NotchSizes(root.state).effectSize());
    root.platform.clock.advance(1);
    EXPECT_EQ(root.model.frameSize(), NotchSizes(root.state).expandedSize());
}

TEST(NotchRootViewModelTest, TranslationCardGrowsWhenItsAnswerEndsTheWait) {
    Root root;
    QuickTranslation& quick = QuickTranslation::shared();
    quick.translate("Dzień dobry");
    // The wait is set by hand so the height can be read while the card is still busy.
    quick.setBusy(true);
    const double waiting = root.model.frameSize().height();
    // The answer comes in before the wait is over, as the runner hands it.
    quick.setResult(QString("A translation longer than one line of the card. ").repeated(3));
    // The spy starts after the result is in, so the signal counted must come from the end of the
    // wait. A model listening for results alone would leave the card at its waiting height.
    QSignalSpy changed(&root.model, &NotchRootViewModel::changed);
    quick.setBusy(false);
    EXPECT_GT(changed.count(), 0);
    EXPECT_GT(root.model.frameSize().height(), waiting + 20);
    // The card belongs to a shared object and would otherwise still be up for later tests.
    quick.hide();
}

TEST(NotchRootViewModelTest, ReshapingStylesOpenAndCloseThroughTheirStartShape) {
    struct Case {
        const char* style;
        // A function and not a number, because the start size differs by style. It is applied to
        // the frame size the model reports at that moment; jelly ignores it and starts at the open
        // radius, 54.
        std::function<double(QSizeF)> bottom;  // of the start size
    };
    const Case cases[] = {
        {"drop", [](QSizeF s) { return s.width() / 2; }},
        {"stretch", [](QSizeF s) { return s.width() / 2; }},
        {"unfold", [](QSizeF s) { return s.height() / 2; }},
        {"bubble", [](QSizeF s) { return s.height() / 2; }},
        {"jelly", [](QSizeF) { return 54.0; }},
    };
    for (const Case& c : cases) {
        Root root;
        // Set before expanding, so that the opening which follows runs in this style.
        root.platform.defaults.setValue("openAnimation", c.style);
        root.state.setIsExpanded(true);
        // Opening: the start shape, with the collapsed content in it.
        EXPECT_DOUBLE_EQ(root.model.topRadius(), 8) << c.style;
        EXPECT_DOUBLE_EQ(root.model.bottomRadius(), c.bottom(root.model.frameSize())) << c.style;
        EXPECT_FALSE(root.model.showExpandedContent()) << c.style;
        EXPECT_EQ(root.model.background(), Background::Glass) << c.style;
        // Ends the opening phase; only then do the open radii and the expanded content appear.
        root.platform.clock.advance(1);
        EXPECT_DOUBLE_EQ(root.model.topRadius(), 22) << c.style;
        EXPECT_DOUBLE_EQ(root.model.bottomRadius(), 54) << c.style;
        EXPECT_TRUE(root.model.showExpandedContent()) << c.style;
        // Closing: the start shape again, over the plain gradient.
        root.state.close();
        // The clock has not moved since close(), so this reads the closing phase, in which the
        // expanded content is already gone.
        EXPECT_DOUBLE_EQ(root.model.bottomRadius(), c.bottom(root.model.frameSize())) << c.style;
        EXPECT_EQ(root.model.background(), Background::Gradient) << c.style;
        EXPECT_FALSE(root.model.showExpandedContent()) << c.style;
    }
    // A style without a start shape keeps the open outline and its content.
    Root zoom(Screen::Island);
    zoom.platform.defaults.setValue("openAnimation", "zoom");
    // No clock step follows: with zoom the open outline and the expanded content are expected at
    // once, and closing keeps the glass instead of switching to the gradient.
    zoom.state.setIsExpanded(true);
    EXPECT_DOUBLE_EQ(zoom.model.topRadius(), 0);
    EXPECT_DOUBLE_EQ(zoom.model.bottomRadius(), 54);
    EXPECT_TRUE(zoom.model.showExpandedContent());
    zoom.state.close();
    EXPECT_EQ(zoom.model.background(), Background::Glass);
}

TEST(NotchRootViewModelTest, EachChangeTakesItsOwnAnimation) {
    Root root;
    root.platform.defaults.setValue("openAnimation", "spring");
    QSignalSpy picked(&root.model, &NotchRootViewModel::shapeAnimationChanged);
    // Reads duration and easing afresh at each call, so it describes the animation picked by the
    // latest change.
    const auto is = [&](const ViewAnimation& expected) {
        return root.model.shapeDuration() == expected.durationMs &&
               root.model.shapeEasing() == expected.easing;
    };
    root.state.setIsExpanded(true);
    EXPECT_TRUE(is(ViewAnimation::spring(0.22, 0.9)));
    root.platform.clock.advance(1);
    // Changing tab while open takes a slower spring than opening did, 0.36 against 0.22. The
    // mirror's size setting below shares it.
    root.state.setTab(Tab::Radio);
    EXPECT_TRUE(is(ViewAnimation::spring(0.36, 0.82)));
    root.platform.defaults.setValue("mirror.size", "large");
    EXPECT_TRUE(is(ViewAnimation::spring(0.36, 0.82)));
    root.platform.defaults.setValue("skin", "ocean");  // not animated
    // A duration of 0 makes the new look apply at once; the previous spring must not linger for a
    // change that is not meant to move.
    EXPECT_EQ(root.model.shapeDuration(), 0);
    root.state.close();
    EXPECT_TRUE(is(ViewAnimation::timing(0.5, 0, 0.85, 0.5, 0.2)));
    // Four switches are certain: opening, the tab change, the skin's zero duration and closing.
    // The mirror size keeps the spring already picked, so it need not signal.
    EXPECT_GE(picked.count(), 4);
}

TEST(NotchRootViewModelTest, AWidgetTabFollowsItsBoardAndTheClipboardHistory) {
    Root root;
    root.state.setTab(Tab::Nook);
    root.state.setIsExpanded(true);
    root.platform.clock.advance(1);
    QSignalSpy changed(&root.model, &NotchRootViewModel::changed);
    const double before = root.model.frameWidth();
    // Adding a widget to the open tab's board must widen the frame right away, by 230 + 29 = 259,
    // with no change to the notch state itself.
    WidgetStore::shared().add(NookWidget::Kind::Batteries, Tab::Nook);
    EXPECT_GE(changed.count(), 1);
    EXPECT_DOUBLE_EQ(root.model.frameWidth(), before + 230 + 29);

    WidgetStore::shared().setLayouts({{Tab::Nook, {NookWidget::Kind::Clipboard}}});
    // Drops the signals caused by the new layout, so the next count belongs to the clipboard
    // history alone.
    changed.clear();
    const double one = root.model.frameWidth();
    QList<ClipItem> history;
    for (int i = 0; i < 6; ++i) history << ClipItem::fromText(QString::number(i), {});
    ClipboardService::shared().setItems(history);
    EXPECT_GE(changed.count(), 1);
    EXPECT_GT(root.model.frameWidth(), one);
    EXPECT_DOUBLE_EQ(root.model.frameWidth(), NotchSizes(root.state).expandedSize().width());
}

TEST(NotchRootViewModelTest, TheWritersEarBarFollowsTheKindOfDocument) {
    const RunningApplication writer{"LibreOffice Writer", "libreoffice-writer", 40,
                                    "libreoffice-writer", "libreoffice"};
    const RunningApplication calc{"LibreOffice Calc", "libreoffice-calc", 41, "libreoffice-calc",
                                  "libreoffice"};
    const RunningApplication terminal{"Terminal", "xterm", 70, "XTerm", "xterm"};
    Root root;
    // The order matters: the application comes to the front, the clock lets the bridge look, and
    // waiting for its reads makes the kind of document known before any width is checked.
    const auto bringToFront = [&](const RunningApplication& app) {
        root.platform.workspace.activate(app);
        root.platform.clock.advance(2);  // the bridge's next look at the workspace
        WritersBridge::shared().waitForReads();
    };
    // Writer is in front before the bridge starts, so the first width measured is the one for a
    // text document.
    root.platform.workspace.activate(writer);
    WritersBridge::shared().start();
    root.state.setEditorsMini(true);
    root.state.setTab(Tab::Writers);
    root.state.setIsExpanded(true);
    root.platform.clock.advance(1);
    const double wide = root.model.frameWidth();

    // A spreadsheet narrows the ears.
    bringToFront(terminal);
    // Starts once the terminal is in front, so the signals counted come from the spreadsheet's
    // arrival.
    QSignalSpy changed(&root.model, &NotchRootViewModel::changed);
    bringToFront(calc);
    EXPECT_GE(changed.count(), 1);
    // There are two ears, each going from 132 to 98, so the frame loses 2 * 34 = 68.
    EXPECT_DOUBLE_EQ(root.model.frameWidth(), wide - 2 * (132 - 98));
    EXPECT_DOUBLE_EQ(root.model.frameWidth(), NotchSizes(root.state).expandedSize().width());
}

TEST(NotchRootViewModelTest, BackgroundByGlassStyleAndMiniBar) {
    Root root;
    EXPECT_EQ(root.model.background(), Background::Black);
    EXPECT_FALSE(root.model.glassRim());
    root.state.setIsExpanded(true);
    EXPECT_EQ(root.model.background(), Background::Glass);
    EXPECT_TRUE(root.model.glassRim());
    EXPECT_FALSE(root.model.shadow());

    // Only a stored Boolean false turns the glass off.
    root.platform.defaults.setValue("glassStyle", "no");
    EXPECT_EQ(root.model.background(), Background::Glass);
    // Rim and shadow trade places: glass has the rim and no shadow, the gradient has the shadow
    // and no rim.
    root.platform.defaults.setValue("glassStyle", false);
    EXPECT_EQ(root.model.background(), Background::Gradient);
    EXPECT_FALSE(root.model.glassRim());
    EXPECT_TRUE(root.model.shadow());

    // The application must run for its tab to give a mini bar. The glass is still turned off from
    // above, so the black that follows shows that mini mode overrides the gradient as well.
    LogicBridge::shared().setRunning(true);
    root.state.setTab(Tab::Musicians);
    root.state.setEditorsMini(true);
    ASSERT_TRUE(root.state.isMiniMode());
    EXPECT_EQ(root.model.background(), Background::Black);
}

TEST(NotchRootViewModelTest, ATapOpensOnlyTheCollapsedNotch) {
    Root root;
    root.model.openOnTap();
    EXPECT_TRUE(root.state.isExpanded());
    root.platform.clock.advance(1);
    EXPECT_TRUE(root.model.showExpandedContent());
    // A second tap must not act as a toggle: the notch stays open.
    root.model.openOnTap();
    EXPECT_TRUE(root.state.isExpanded());
}

TEST(NotchRootViewModelTest, ClosingLeavesTheTabOfAQuitApplication) {
    struct Case {
        Tab tab;
        bool running;
        Tab after;
    };
    const Case cases[] = {
        {Tab::Musicians, false, Tab::Nook},
        {Tab::Musicians, true, Tab::Musicians},
        {Tab::Radio, false, Tab::Radio},
    };
    for (const Case& c : cases) {
        Root root;
        root.state.setIsExpanded(true);
        // Running at first in every case, so the tab is chosen while its application is there; the
        // line after the tab change then quits it where the case says so.
        LogicBridge::shared().setRunning(true);
        root.state.setTab(c.tab);
        LogicBridge::shared().setRunning(c.running);
        // Collapsing is the step under test. Musicians falls back to Nook if its application has
        // quit, while Radio stays, as it does not depend on that application.
        root.state.setIsExpanded(false);
        EXPECT_EQ(root.state.tab(), c.after) << NotchTab::rawValue(c.tab).toStdString();
        // The bridge is shared, so a running application would carry over into the next case.
        LogicBridge::shared().setRunning(false);
    }
}

TEST(NotchRootViewModelTest, TheBrowserQuitting) {
    struct Case {
        bool expanded;
        bool pinned;
        Tab tab;
        bool closing;
    };
    // Collapsed, the tab goes back to Nook at once. Open and pinned, the panel stays on the
    // browser's tab. Open and unpinned, it starts closing and still names that tab while it does.
    const Case cases[] = {
        {false, false, Tab::Nook, false},
        {true, true, Tab::Browser, false},
        {true, false, Tab::Browser, true},
    };
    for (const Case& c : cases) {
        Root root;
        root.state.setIsExpanded(c.expanded);
        root.state.setPinned(c.pinned);
        BrowserBridge::shared().setRunning(true);
        root.state.setTab(Tab::Browser);
        BrowserBridge::shared().setRunning(false);
        EXPECT_EQ(root.state.tab(), c.tab) << c.expanded << c.pinned;
        EXPECT_EQ(root.state.closing(), c.closing) << c.expanded << c.pinned;
    }
}

}  // namespace

namespace {

TEST(NotchRootViewModelTest, TheAccentFollowsTheOpenTabAfterItSettles) {
    Root root;
    AppThemeCenter& center = AppThemeCenter::shared();
    root.state.setTab(Tab::Radio);
    EXPECT_EQ(center.tab(), std::nullopt) << "collapsed: no accent tab";
    root.state.setIsExpanded(true);
    EXPECT_EQ(center.tab(), Tab::Radio) << "opening applies the tab at once";

    // Two quick changes while open: only the second lands, 0.45 s after it.
    root.state.setTab(Tab::Mirror);
    root.platform.clock.advance(0.2);
    root.state.setTab(Tab::Drives);
    // Now 0.5 s after Mirror but 0.3 s after Drives. Had the second change not cancelled the
    // first, Mirror would have landed at 0.45 s; Radio still holding shows that the wait
    // restarted. The next 0.2 s brings Drives to 0.5 s, past its wait.
    root.platform.clock.advance(0.3);
    EXPECT_EQ(center.tab(), Tab::Radio);
    root.platform.clock.advance(0.2);
    EXPECT_EQ(center.tab(), Tab::Drives);

    // Closing clears the accent's tab, although the state itself still has a tab selected.
    root.state.close();
    root.platform.clock.advance(5);
    EXPECT_EQ(center.tab(), std::nullopt);
}

TEST(NotchRootViewModelTest, TheMirrorLampGoesOutWhileFilesAreDraggedOverTheNotch) {
    Root root;
    root.platform.defaults.setValue("openAnimation", "zoom");
    root.state.setTab(Tab::Mirror);
    root.state.setIsExpanded(true);
    root.platform.clock.advance(5);
    ASSERT_TRUE(root.model.showMirrorLamp());
    // The lamp depends on the drag as well as on the tab, so the drag has to be announced or the
    // view would keep the lamp lit over the drop chooser.
    QSignalSpy changed(&root.model, &NotchRootViewModel::changed);
    root.state.setFileDrag(true);
    EXPECT_FALSE(root.model.showMirrorLamp()) << "the drop chooser shows instead of the mirror";
    EXPECT_FALSE(changed.isEmpty());
    // Ending the drag brings the lamp back without reopening the notch or advancing the clock.
    root.state.setFileDrag(false);
    EXPECT_TRUE(root.model.showMirrorLamp());
}

TEST(NotchRootViewModelTest, TheSplashFollowsADropOpening) {
    Root root;
    root.platform.defaults.setValue("openAnimation", "drop");
    root.state.setIsExpanded(true);
    EXPECT_FALSE(root.model.showSplash()) << "still dropping";
    root.platform.clock.advance(5);
    EXPECT_TRUE(root.model.showSplash());
    // The style is read again while the notch is open, so leaving drop takes the splash away
    // without closing first.
    root.platform.defaults.setValue("openAnimation", "zoom");
    EXPECT_FALSE(root.model.showSplash());
}

}  // namespace
