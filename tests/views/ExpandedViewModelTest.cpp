/*
 * Checks the logic behind the open notch without loading a scene. Most tests give a model a
 * NotchState through setNotchState(), then change the state and read the model, or call the model
 * and read the state. The split of the header between tab strip and player is worked out by static
 * functions and needs no state. Drops also depend on the layouts in the shared WidgetStore.
 */
#include <gtest/gtest.h>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "views/ExpandedViewModel.h"
#include "widgets/WidgetStore.h"

namespace {

using Tab = NotchTab::Tab;

// The size is the same in every case, so differing results come from the flags alone.
NotchState::Geometry geometry(bool hasNotch, bool island, bool systemIsland) {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = hasNotch;
    g.isIsland = island;
    g.systemIsland = systemIsland;
    return g;
}

TEST(ExpandedViewModelTest, HeaderHoldsTheCutOut) {
    struct Case {
        NotchState::Geometry g;
        double height;
        double spacer;
    };
    // An island gets the wide spacer even when hasNotch is false: 201 is the 185 of the cut-out
    // plus 16. With neither notch nor island 8 is enough.
    const Case cases[] = {
        {geometry(false, true, true), 28, 201},
        {geometry(true, true, false), 34, 201},
        {geometry(true, false, false), 32, 201},
        {geometry(false, false, false), 32, 8},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        NotchState state(c.g);
        ExpandedViewModel model;
        model.setNotchState(&state);
        EXPECT_DOUBLE_EQ(model.headerHeight(), c.height);
        EXPECT_DOUBLE_EQ(model.spacerMinWidth(), c.spacer);
    }
}

TEST(ExpandedViewModelTest, StripAndPlayerShareTheRoomBesideTheCutOut) {
    struct Case {
        double expandedWidth;
        double cut;
        double stripWidth;
        double strip;
        double player;
    };
    // In the first row the side is (700 - 185) / 2 - 48 = 209.5, less than the 360 the strip
    // wants, so the strip gets 209.5. It is given no more than it wants and no less than 90, and
    // the player's limit is 10 below the strip's in each row.
    const Case cases[] = {
        {700, 185, 360, 209.5, 199.5}, {400, 185, 360, 90, 80},  // side 59.5: the strip keeps 90
        {700, 185, 150, 150, 140},  // the strip wants less than the room
        {700, 0, 100, 100, 90},        {400, 0, 95, 95, 85},
        {300, 0, 90, 90, 80},  // m = 90 still counts as narrow
    };
    for (const Case& c : cases) {
        const double side = ExpandedViewModel::side(c.expandedWidth, c.cut);
        EXPECT_DOUBLE_EQ(ExpandedViewModel::tabStripMaxWidth(side, c.stripWidth), c.strip)
            << c.expandedWidth << " " << c.cut;
        EXPECT_DOUBLE_EQ(ExpandedViewModel::playerMaxWidth(side, c.stripWidth), c.player)
            << c.expandedWidth << " " << c.cut;
    }
}

TEST(ExpandedViewModelTest, EditButtonOnTheEightBoardsOnly) {
    FakePlatform platform;
    NotchState state(geometry(true, false, false));
    ExpandedViewModel model;
    model.setNotchState(&state);
    // Compares with the store's own list, so a tab added later is covered too.
    for (Tab tab : NotchTab::allTabs()) {
        state.setTab(tab);
        EXPECT_EQ(model.showEditButton(), WidgetStore::widgetTabs().contains(tab))
            << NotchTab::rawValue(tab).toStdString();
    }
    state.setTab(Tab::Calendar);
    EXPECT_EQ(model.editSymbol(), "pencil");
    EXPECT_EQ(model.editTooltip(), QString::fromUtf8("Edytuj widżety"));
    // The edit mode is kept in the NotchState, and the symbol and tooltip change with it.
    model.toggleEditing();
    EXPECT_TRUE(state.editingNook());
    EXPECT_EQ(model.editSymbol(), "checkmark");
    EXPECT_EQ(model.editTooltip(), "Gotowe");
    model.toggleEditing();
    EXPECT_FALSE(state.editingNook());
}

TEST(ExpandedViewModelTest, TheBodyShowsTheDropChooserDuringAFileDrag) {
    FakePlatform platform;
    NotchState state(geometry(true, false, false));
    ExpandedViewModel model;
    model.setNotchState(&state);
    state.setTab(Tab::Radio);
    EXPECT_EQ(model.content(), "radio");
    // A drag takes precedence over the selected tab's content.
    state.setFileDrag(true);
    EXPECT_EQ(model.content(), "drop");
}

TEST(ExpandedViewModelTest, ADropGoesToTheTabHoldingTheShelf) {
    struct Case {
        WidgetStore::Layouts layouts;
        Tab target;
    };
    // With no layouts the drop goes to the Tray tab. When both Quick and Tools hold a shelf, Quick
    // gets it.
    const Case cases[] = {
        {{}, Tab::Tray},
        {{{Tab::Quick, {NookWidget::Kind::Tray}}, {Tab::Tools, {NookWidget::Kind::Tray}}},
         Tab::Quick},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        // Must come before the drop, since the layouts decide its target.
        WidgetStore::shared().setLayouts(c.layouts);
        NotchState state(geometry(true, false, false));
        ExpandedViewModel model;
        model.setNotchState(&state);
        // Even an empty list is accepted, switches the tab and records the widget.
        EXPECT_TRUE(model.dropFiles({}));
        EXPECT_EQ(state.tab(), c.target);
        EXPECT_EQ(platform.defaults.value("drop.lastWidget"), "tray");
    }
}

}  // namespace
