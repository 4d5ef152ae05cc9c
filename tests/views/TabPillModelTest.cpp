/*
 * Feeds taps, drags, swipes and settings changes to the tab strip's model and reads back the
 * selected tab, the stored order, the scroll offset and the haptics. A Strip joins a fake
 * platform, a NotchState and the model: input enters the model, the selection lands in the state,
 * and its fake clock runs only when a test advances it. The helpers for titles, order, slot
 * centres and the fade are static and are checked without a strip. The Final Cut bridge and the
 * tray are shared by the whole process, so a test that switches the bridge on also switches it off
 * again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickWindow>
#include <QWheelEvent>

#include "companions/editors/FinalCutBridge.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "send/TrayStore.h"
#include "views/TabPillModel.h"

namespace {

using Tab = NotchTab::Tab;
using Pattern = Haptics::Pattern;

NotchState::Geometry notchedScreen() {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = true;
    return g;
}

// A strip on a notched screen, open, with every button 30 points wide.
struct Strip {
    // Declared first because members are built in order and destroyed in reverse: the state and
    // the model are not handed the platform, so it must be in place before them and outlast them.
    FakePlatform platform;
    NotchState state{notchedScreen()};
    // Declared after the state whose address it is given, so it is destroyed while that state is
    // still alive.
    TabPillModel model;

    Strip() {
        state.setIsExpanded(true);
        platform.clock.advance(1);  // past the opening
        model.setNotchState(&state);
        layOut();
    }
    // Stands in for the view, which would report each button's frame. Frames do not follow a
    // change of tabs by themselves, so a test that hides a tab calls this again.
    void layOut() {
        double x = 0;
        for (Tab tab : model.tabs()) {
            model.reportFrame(static_cast<int>(tab), x, 30);
            // 30 for the button and 2 for the gap. The row width then drops the gap after the last
            // button: 12 tabs give 12 × 32 − 2 = 382.
            x += 32;
        }
        model.setRowWidth(x - 2);
    }
    QString order() const { return platform.defaults.stringValue("tabOrder"); }
};

// The count shows on the tray alone and only above zero; for another tab the number passed is
// ignored.
TEST(TabPillModelTest, TrayButtonCountsItsFiles) {
    EXPECT_EQ(TabPillModel::buttonTitle(Tab::Tray, 0), "Pliki");
    EXPECT_EQ(TabPillModel::buttonTitle(Tab::Tray, 3), QString::fromUtf8("Pliki · 3"));
    EXPECT_EQ(TabPillModel::buttonTitle(Tab::Nook, 3), "Start");
}

// An empty stored order stands for the default one, which begins nook, drives, quick. The last
// argument puts the tab after the target when true and before it when false. Tabs that are not on
// screen are written too, so they keep a place for when they appear. Settings has no place in the
// order, so it cannot be a target and the move yields nothing.
TEST(TabPillModelTest, MovedTabOrderWritesEveryTabButSettings) {
    const QString all =
        "drives,nook,quick,radio,editors,designers,musicians,writers,browser,calendar,ai,tray,"
        "send,clipboard,tools,mirror,prompter";
    EXPECT_EQ(TabPillModel::movedTabOrder("", Tab::Nook, Tab::Drives, true), all);
    EXPECT_EQ(TabPillModel::movedTabOrder("", Tab::Prompter, Tab::Nook, false),
              "prompter,nook,drives,quick,radio,editors,designers,musicians,writers,browser,"
              "calendar,ai,tray,send,clipboard,tools,mirror");
    EXPECT_EQ(TabPillModel::movedTabOrder("", Tab::Nook, Tab::Settings, true), std::nullopt);
    // Unknown and repeated names in the stored order do not survive a move.
    EXPECT_EQ(TabPillModel::movedTabOrder("junk,drives,drives", Tab::Nook, Tab::Drives, true), all);
}

// A slot's centre is summed from widths, not read from the tab's own frame. The row starts at the
// leftmost frame among the tabs in the order, and each tab before the slot adds its width and a
// gap of 2. With quick moved in front of nook: 10 + 50 + 2 + 15 = 77. If no tab in the order has a
// frame, the result is 0.
TEST(TabPillModelTest, SlotCentresUseTheFrozenWidths) {
    const QHash<Tab, QRectF> frames{{Tab::Nook, {10, 0, 30, 0}}, {Tab::Quick, {42, 0, 50, 0}}};
    struct Case {
        Tab tab;
        QList<Tab> order;
        double centre;
    };
    const Case cases[] = {
        {Tab::Nook, {Tab::Nook, Tab::Quick}, 25},
        {Tab::Quick, {Tab::Nook, Tab::Quick}, 67},
        {Tab::Nook, {Tab::Quick, Tab::Nook}, 77},
        {Tab::Quick, {Tab::Radio, Tab::Quick}, 69},  // a tab without a frame is 0 wide
        {Tab::Tray, {Tab::Nook, Tab::Quick}, 94},    // not in the order: after the last
        {Tab::Nook, {}, 0},
        {Tab::Radio, {Tab::Radio}, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TabPillModel::slotCenter(c.tab, c.order, frames), c.centre)
            << static_cast<int>(c.tab);
}

TEST(TabPillModelTest, DraggingPastANeighbourMovesTheTabAndKeepsHiddenPlaces) {
    Strip strip;
    strip.platform.defaults.setValue("hiddenTabs", "quick");
    // Hiding quick moves radio from 64 to 32, so the frames are reported anew before the drag
    // starts.
    strip.layOut();
    // nook 0..30, radio 32..62 (quick hidden, drives absent): past radio's centre.
    strip.model.dragChanged(static_cast<int>(Tab::Nook), 15, 50);
    EXPECT_EQ(strip.model.dragging(), static_cast<int>(Tab::Nook));
    EXPECT_TRUE(strip.order().startsWith("drives,quick,radio,nook,editors"))
        << strip.order().toStdString();
    EXPECT_EQ(strip.model.tabs().first(), Tab::Radio);
    // Its new slot is radio's old one, centred at 47.
    EXPECT_DOUBLE_EQ(strip.model.dragX(), 3);

    strip.model.dragEnded();
    EXPECT_EQ(strip.model.dragging(), -1);
    EXPECT_DOUBLE_EQ(strip.model.dragX(), 0);
}

TEST(TabPillModelTest, SettingsNeverDrags) {
    Strip strip;
    // The model itself refuses the drag, whatever the view offers: nothing is being dragged and no
    // order is stored.
    strip.model.dragChanged(static_cast<int>(Tab::Settings), 10, 0);
    EXPECT_EQ(strip.model.dragging(), -1);
    EXPECT_FALSE(strip.platform.defaults.hasStoredValue("tabOrder"));
    // The view offers no drag handle on it either.
    EXPECT_FALSE(strip.model.isDraggable(static_cast<int>(Tab::Settings)));
    EXPECT_TRUE(strip.model.isDraggable(static_cast<int>(Tab::Nook)));
}

// The row's 382 gain 4 at either end, hence a tabs width of 390 and the 4 in the expected offsets.
// Centring puts the button's middle at half the tab area, 50, and the offset stays between 0 and
// 390 − 100.
TEST(TabPillModelTest, AnOverflowingRowClampsAndCentresTheSelection) {
    Strip strip;
    // 12 tabs × 32 − 2 = 382 wide; 51 points of the strip are not tab area.
    strip.model.setMaxWidth(151);
    EXPECT_FALSE(strip.model.fits());
    EXPECT_DOUBLE_EQ(strip.model.tabAreaWidth(), 100);
    EXPECT_DOUBLE_EQ(strip.model.tabsWidth(), 390);

    strip.state.setTab(Tab::Tray);  // the 6th button: centre 5 × 32 + 15 = 175
    EXPECT_DOUBLE_EQ(strip.model.scrollX(), 175 + 4 - 50);
    EXPECT_TRUE(strip.model.scrollAnimated());

    strip.state.setTab(Tab::Settings);  // past the end: clamped to 390 − 100
    EXPECT_DOUBLE_EQ(strip.model.scrollX(), 290);

    strip.model.setMaxWidth(500);  // fits again: nothing to scroll
    EXPECT_TRUE(strip.model.fits());
    EXPECT_DOUBLE_EQ(strip.model.scrollX(), 0);

    // A tab chosen while the buttons fit, whose panel then narrows the
    // strip step by step: the row scrolls only once its button would leave
    // the view, and then brings it to the middle.
    strip.state.setTab(Tab::Tray);
    // Leaves 300 − 51 = 249 for the tabs. The tray button ends at 4 + 190 = 194, still in view, so
    // the offset stays 0; at 151 only 100 are left and the row has to move.
    strip.model.setMaxWidth(300);
    EXPECT_FALSE(strip.model.fits());
    EXPECT_DOUBLE_EQ(strip.model.scrollX(), 0);
    strip.model.setMaxWidth(151);
    EXPECT_DOUBLE_EQ(strip.model.scrollX(), 175 + 4 - 50);
    // A scroll caused by a new width jumps, while one caused by choosing a tab is animated.
    EXPECT_FALSE(strip.model.scrollAnimated());
}

TabPillModel::ScrollEvent swipe(Qt::ScrollPhase phase, double dx, double dy = 0) {
    TabPillModel::ScrollEvent e;
    e.precise = true;
    e.phase = phase;
    e.delta = {dx, dy};
    return e;
}

// Deltas add up within one swipe, and the sum must exceed 45: −30 and −20 page back, 45 alone does
// nothing. A swipe pages once, however far it goes on, until a new begin phase. It also has to be
// flat enough: 31 down on 60 across is already too steep.
TEST(TabPillModelTest, SwipesPageOncePastTheirDistance) {
    struct Case {
        const char* name;
        QList<TabPillModel::ScrollEvent> events;
        Tab selected;
    };
    // Without natural scrolling fingers moving left report a positive delta.
    TabPillModel::ScrollEvent natural = swipe(Qt::ScrollUpdate, -46);
    // The flag reverses the sign, so −46 counts as 46 and pages forward like the first case.
    natural.inverted = true;
    TabPillModel::ScrollEvent lines = swipe(Qt::ScrollUpdate, 60);
    // At 60 the distance would be enough, so only the missing precision keeps it from paging.
    lines.precise = false;
    const Case cases[] = {
        {"left past 45 pages forward",
         {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollUpdate, 46)},
         Tab::Radio},
        {"exactly 45 does not",
         {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollUpdate, 45)},
         Tab::Quick},
        {"right pages back",
         {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollUpdate, -30), swipe(Qt::ScrollUpdate, -20)},
         Tab::Nook},
        {"natural scrolling keeps the sign", {swipe(Qt::ScrollBegin, 0), natural}, Tab::Radio},
        {"too steep", {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollUpdate, 60, 31)}, Tab::Quick},
        {"momentum never pages",
         {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollMomentum, 80)},
         Tab::Quick},
        {"a wheel never pages", {swipe(Qt::ScrollBegin, 0), lines}, Tab::Quick},
        {"once per swipe",
         {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollUpdate, 50), swipe(Qt::ScrollUpdate, 50)},
         Tab::Radio},
        {"a new swipe pages again",
         {swipe(Qt::ScrollBegin, 0), swipe(Qt::ScrollUpdate, 50), swipe(Qt::ScrollBegin, 0),
          swipe(Qt::ScrollUpdate, 50)},
         Tab::Editors},
    };
    for (const Case& c : cases) {
        Strip strip;
        // Brings the editors tab in after radio, giving the second of two swipes somewhere to go.
        // Starting on quick leaves room to page either way.
        FinalCutBridge::shared().setRunning(true);
        strip.state.setTab(Tab::Quick);
        for (const auto& e : c.events) strip.model.handleSwipe(e);
        EXPECT_EQ(strip.state.tab(), c.selected) << c.name;
        FinalCutBridge::shared().setRunning(false);
    }
}

// Wheel events as X11 delivers a touchpad's smooth scrolling: no phase, no
// pixels, eighths of a degree in steps finer than a wheel's 120.
struct Recorded {
    quint64 ms;
    int x, y;
};

// Eight eighths of a degree count as one point, so 3 × 64 is 24 points, short of 45, and two such
// strokes page only when joined. With no phase to mark a beginning, the pause between events
// decides: 100 ms continues the swipe, 200 ms starts a new one. Six steps of 120 would make 90
// points, yet they are a wheel's and do not page.
TEST(TabPillModelTest, X11TouchpadSwipesPageFromTheirValuators) {
    struct Case {
        const char* name;
        QList<Recorded> events;
        Tab selected;
    };
    const auto stroke = [](quint64 from, int n, int x, int y = 0) {
        QList<Recorded> events;
        for (int i = 0; i < n; ++i) events.append({from + 12 * quint64(i), x, y});
        return events;
    };
    const Case cases[] = {
        // 6 × 64 eighths = 48 points to the left.
        {"one stroke past 45 points pages", stroke(1000, 6, 64), Tab::Radio},
        {"to the right pages back", stroke(1000, 6, -64), Tab::Nook},
        {"two strokes apart are two short swipes", stroke(1000, 3, 64) + stroke(1224, 3, 64),
         Tab::Quick},
        {"two strokes close together are one swipe", stroke(1000, 3, 64) + stroke(1124, 3, 64),
         Tab::Radio},
        {"too steep", stroke(1000, 6, 64, 48), Tab::Quick},
        {"whole wheel steps never page", stroke(1000, 6, 120), Tab::Quick},
    };
    for (const Case& c : cases) {
        Strip strip;
        FinalCutBridge::shared().setRunning(true);
        strip.state.setTab(Tab::Quick);
        QQuickWindow window;
        // Lives on the stack beneath the window's root item, so it must be declared after the
        // window: it then goes first, and the parent never tries to delete it.
        QQuickItem area(window.contentItem());
        strip.model.setScrollArea(&area);
        strip.model.installWheelMonitor();
        for (const Recorded& e : c.events) {
            QWheelEvent wheel(QPointF(500, 100), QPointF(500, 100), QPoint(), QPoint(e.x, e.y),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Pauses are measured from the events' own timestamps; the fake clock stands still
            // during this loop.
            wheel.setTimestamp(e.ms);
            QCoreApplication::sendEvent(&window, &wheel);
        }
        EXPECT_EQ(strip.state.tab(), c.selected) << c.name;
        // Taken out while the area and the window still exist, since both are destroyed before the
        // strip.
        strip.model.removeWheelMonitor();
        FinalCutBridge::shared().setRunning(false);
    }
}

TEST(TabPillModelTest, SwipesOnlyPageAnOpenSettledNotch) {
    Strip strip;
    strip.state.setIsExpanded(false);
    strip.model.handleSwipe(swipe(Qt::ScrollBegin, 0));
    // 60 points would page to quick in an open notch.
    strip.model.handleSwipe(swipe(Qt::ScrollUpdate, 60));
    EXPECT_EQ(strip.state.tab(), Tab::Nook);
}

// Bumping into the first tab is felt even with haptics switched off, whereas the tick of an actual
// page turn obeys the switch. Removing the stored value brings back the default, which is on.
TEST(TabPillModelTest, PagingFeelsTheEndsEvenWithoutHaptics) {
    Strip strip;
    strip.platform.defaults.setValue("haptics", false);
    strip.model.pageTab(false);
    EXPECT_EQ(strip.state.tab(), Tab::Nook);
    EXPECT_EQ(strip.platform.haptics.performed, QList<Pattern>{Pattern::Generic});

    strip.model.pageTab(true);
    EXPECT_EQ(strip.state.tab(), Tab::Quick);
    EXPECT_EQ(strip.platform.haptics.performed.size(), 1);  // the switch is off

    strip.platform.defaults.remove("haptics");
    strip.model.pageTab(true);
    EXPECT_EQ(strip.platform.haptics.performed.last(), Pattern::Alignment);

    strip.state.setTab(Tab::Settings);  // not pageable
    strip.model.pageTab(true);
    EXPECT_EQ(strip.state.tab(), Tab::Settings);
}

TEST(TabPillModelTest, OneTabBesidesSettingsNeverPages) {
    Strip strip;
    // Drives and the companions' tabs are absent here anyway, so they need no hiding. With nothing
    // to page to there is no bump at the end either.
    strip.platform.defaults.setValue(
        "hiddenTabs", "quick,radio,calendar,ai,tray,send,clipboard,tools,mirror,prompter");
    ASSERT_EQ(strip.model.tabs(), (QList<Tab>{Tab::Nook, Tab::Settings}));
    strip.model.pageTab(true);
    EXPECT_EQ(strip.state.tab(), Tab::Nook);
    EXPECT_TRUE(strip.platform.haptics.performed.isEmpty());
}

TEST(TabPillModelTest, HidingTheSelectedTabSelectsTheFirstVisible) {
    Strip strip;
    strip.state.setTab(Tab::Radio);
    // Puts mirror next after radio, so the fallback is seen to follow the stored order; by the
    // default order it would be nook.
    strip.platform.defaults.setValue("tabOrder", "radio,mirror");
    EXPECT_EQ(strip.state.tab(), Tab::Radio);  // a new order alone changes nothing
    strip.platform.defaults.setValue("hiddenTabs", "radio");
    EXPECT_EQ(strip.state.tab(), Tab::Mirror);
}

// A pinned notch stays open, so it needs another tab to show once the editors tab is gone.
TEST(TabPillModelTest, AGoneCompanionTabFallsBackOnlyWhilePinned) {
    Strip strip;
    FinalCutBridge::shared().setRunning(true);
    strip.state.setTab(Tab::Editors);
    strip.state.setPinned(true);
    FinalCutBridge::shared().setRunning(false);
    EXPECT_EQ(strip.state.tab(), Tab::Nook);
    EXPECT_TRUE(strip.state.isExpanded());
}

// Without a pin the notch closes instead, and the tab stays selected meanwhile so that its content
// does not change during the closing.
TEST(TabPillModelTest, AGoneCompanionTabClosesAnUnpinnedNotch) {
    Strip strip;
    FinalCutBridge::shared().setRunning(true);
    strip.state.setTab(Tab::Editors);
    FinalCutBridge::shared().setRunning(false);
    EXPECT_TRUE(strip.state.closing());
    EXPECT_EQ(strip.state.tab(), Tab::Editors);
}

// The tab opens after a rest of more than 0.3 and at most 0.35 seconds. Leaving the button cancels
// the wait: 0.2 before and 0.2 after would otherwise be enough to open mirror.
TEST(TabPillModelTest, AFileDragRestingOnAButtonOpensItsTab) {
    Strip strip;
    const int radio = static_cast<int>(Tab::Radio);
    strip.model.fileDragEntered(radio);
    strip.platform.clock.advance(0.3);
    EXPECT_EQ(strip.state.tab(), Tab::Nook);
    strip.platform.clock.advance(0.05);
    EXPECT_EQ(strip.state.tab(), Tab::Radio);

    const int mirror = static_cast<int>(Tab::Mirror);
    strip.model.fileDragEntered(mirror);
    strip.platform.clock.advance(0.2);
    strip.model.fileDragLeft(mirror);
    strip.platform.clock.advance(0.2);
    EXPECT_EQ(strip.state.tab(), Tab::Radio);
}

TEST(TabPillModelTest, PinAndSettingsButtons) {
    Strip strip;
    strip.model.togglePin();
    EXPECT_TRUE(strip.state.pinned());
    strip.model.togglePin();
    EXPECT_FALSE(strip.state.pinned());
    // A tap on settings leaves the selection alone, although the state accepts that tab when set
    // directly.
    strip.model.tapTab(static_cast<int>(Tab::Settings));
    EXPECT_EQ(strip.state.tab(), Tab::Nook);
    strip.model.tapTab(static_cast<int>(Tab::Clipboard));
    EXPECT_EQ(strip.state.tab(), Tab::Clipboard);
}

}  // namespace

namespace {

// Positions run from 0 to 1 across the tab area. An edge fades from 0 to full only if its flag is
// set: 0.035 is halfway into the fade at the leading edge and 0.965 at the trailing one, while an
// edge without its flag stays at 1.
TEST(TabPillModelTest, AnOverflowingRowFadesOnlyTheEdgesWithMoreBeyond) {
    struct Case {
        double u;
        bool leading;
        bool trailing;
        double alpha;
    };
    const Case cases[] = {
        {0, true, true, 0},   {0.035, true, false, 0.5}, {0.035, false, true, 1},
        {0.5, true, true, 1}, {0.965, false, true, 0.5}, {1, true, false, 1},
        {1, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TabPillModel::fadeMask(c.u, c.leading, c.trailing), c.alpha, 1e-9)
            << c.u << c.leading << c.trailing;
}

TEST(TabPillModelTest, TheTrayTitleFollowsTheShelf) {
    Strip strip;
    // Titles are indexed by the tab's enum value, not by its place in the row, so hidden or moved
    // tabs do not shift them.
    const auto trayTitle = [&] { return strip.model.titles().at(static_cast<int>(Tab::Tray)); };
    EXPECT_EQ(trayTitle(), "Pliki");
    TrayStore::shared().add({QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b")});
    EXPECT_EQ(trayTitle(), QString::fromUtf8("Pliki · 2"));
}

}  // namespace
