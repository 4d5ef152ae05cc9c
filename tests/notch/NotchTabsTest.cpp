/*
 * Checks the list of tabs and how NotchState objects share the selected one. The first tests cover
 * the text form of a tab, the order built from a stored setting and the filter that drops hidden
 * or unavailable tabs. The fixture then counts the posts of one notification while states change
 * tab, because a change made in one state is copied to the others but must be announced once. The
 * last tab and the slide direction belong to the class, not to one state, so they are read through
 * static calls, and TabSlideTransition turns that direction into offsets.
 */
#include <gtest/gtest.h>

#include "companions/browser/BrowserBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "core/NotchState.h"
#include "drives/DriveMonitor.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/DriveVolumes.h"
#include "views/TabSlideTransition.h"

namespace {

using Tab = NotchTab::Tab;

QStringList raw(const QList<Tab>& tabs) {
    QStringList out;
    for (Tab tab : tabs) out << NotchTab::rawValue(tab);
    return out;
}

// The separator is a single space, so a list spread over several literals needs a space at the end
// of each piece, or two names run together.
QStringList split(const char* list) {
    return QString(list).split(' ');
}

TEST(NotchTabsTest, RawValuesTitlesAndIcons) {
    EXPECT_EQ(NotchTab::allTabs().size(), 18);
    for (Tab tab : NotchTab::allTabs())
        EXPECT_EQ(NotchTab::tabFromRawValue(NotchTab::rawValue(tab)), tab);
    EXPECT_EQ(NotchTab::title(Tab::Editors), "Montażyści");
    EXPECT_EQ(NotchTab::icon(Tab::Radio), "dot.radiowaves.left.and.right");
    // The lookup is exact: it neither ignores case nor trims spaces, and an unknown or empty text
    // gives no tab instead of a default.
    for (const char* text : {"Radio", " radio", "radio ", "", "junk"})
        EXPECT_EQ(NotchTab::tabFromRawValue(text), std::nullopt) << text;
}

TEST(OrderedTabsTest, KeepsFirstOccurrencesThenDefaultsAndSettingsLast) {
    struct Case {
        const char* tabOrder;
        const char* expected;
    };
    // Empty, repeated and unknown entries are dropped, then the tabs not named follow in their
    // default order. In the third case the leading space makes " radio" unknown, so only tools
    // moves to the front and radio keeps its default place. Settings stays last even when it is
    // named first.
    for (const Case& c : {
             Case{"",
                  "nook drives quick radio editors designers musicians writers browser "
                  "calendar ai tray send clipboard tools mirror prompter settings"},
             Case{"radio,,radio,settings,nook,junk",
                  "radio nook drives quick editors designers musicians writers browser "
                  "calendar ai tray send clipboard tools mirror prompter settings"},
             Case{" radio,tools",
                  "tools nook drives quick radio editors designers musicians "
                  "writers browser calendar ai tray send clipboard mirror "
                  "prompter settings"},
             Case{"settings,prompter",
                  "prompter nook drives quick radio editors designers "
                  "musicians writers browser calendar ai tray send "
                  "clipboard tools mirror settings"},
         })
        EXPECT_EQ(raw(NotchTab::orderedTabs(c.tabOrder)), split(c.expected)) << c.tabOrder;
}

TEST(VisibleTabsTest, HidesUnavailableAndHiddenTabsButNeverSettings) {
    FakePlatform platform;
    EXPECT_EQ(raw(NotchState::visibleTabs("", "")),
              split("nook quick radio calendar ai tray send clipboard tools mirror prompter "
                    "settings"));
    // The first argument lists the hidden tabs and the second the order. Hiding nook makes quick
    // the first tab, while settings can be neither hidden nor moved to the front.
    EXPECT_EQ(raw(NotchState::visibleTabs("settings,nook", "settings")).first(), "quick");
    EXPECT_EQ(raw(NotchState::visibleTabs("settings,nook", "")).last(), "settings");

    // A stick brings in the drives tab and a running bridge its companion tab. The browser bridge
    // runs too, but its tab stays out because it is in the hidden list. The designers, musicians
    // and writers tabs stay out as well.
    attachSticks(platform, 1);
    FinalCutBridge::shared().setRunning(true);
    BrowserBridge::shared().setRunning(true);
    EXPECT_EQ(raw(NotchState::visibleTabs("browser", "editors")),
              split("editors nook drives quick radio calendar ai tray send clipboard tools "
                    "mirror prompter settings"));
}

class NotchStateTabTest : public testing::Test {
protected:
    // Declared first, so it is in place before SetUp() registers the observer and is destroyed
    // after the other members.
    FakePlatform platform;
    int posts = 0;
    QObject observer;

    void SetUp() override {
        platform.notifications.addObserver("Brimlet.tabChanged", &observer,
                                           [this](const Notification&) { ++posts; });
    }
};

TEST_F(NotchStateTabTest, NewStatesStartOnTheLastTab) {
    NotchState first({});
    EXPECT_EQ(first.tab(), Tab::Nook);
    first.setTab(Tab::Radio);
    NotchState second({});
    EXPECT_EQ(second.tab(), Tab::Radio);
    EXPECT_EQ(posts, 1);  // nothing is posted at creation
}

TEST_F(NotchStateTabTest, MirrorsTheTabToOtherScreensWithOnePost) {
    NotchState a({}), b({});
    a.setTab(Tab::Tools);
    EXPECT_EQ(b.tab(), Tab::Tools);
    EXPECT_EQ(NotchState::lastTab(), Tab::Tools);
    // Tools lies to the right of the starting tab in the visible order, hence 1. Going back to
    // Quick below gives -1.
    EXPECT_EQ(NotchState::slideDirection(), 1);
    EXPECT_EQ(posts, 1);
    // The flag that marks a copied change must be down again afterwards, so that the next setTab()
    // on b counts as a change of its own and reaches a.
    EXPECT_FALSE(b.syncingTab());

    b.setTab(Tab::Quick);
    EXPECT_EQ(a.tab(), Tab::Quick);
    EXPECT_EQ(NotchState::slideDirection(), -1);
    EXPECT_EQ(posts, 2);
}

TEST_F(NotchStateTabTest, SettingsIsNeitherMirroredNorRemembered) {
    NotchState a({}), b({});
    a.setTab(Tab::Radio);
    // The state itself moves to Settings, but the other state, the last tab and the post count
    // stay as Radio left them. Only the slide direction is updated.
    a.setTab(Tab::Settings);
    EXPECT_EQ(b.tab(), Tab::Radio);
    EXPECT_EQ(NotchState::lastTab(), Tab::Radio);
    EXPECT_EQ(NotchState::slideDirection(), 1);
    EXPECT_EQ(posts, 1);
}

TEST_F(NotchStateTabTest, ChangeFromAHiddenTabOnlyFades) {
    NotchState a({});
    a.setTab(Tab::Mirror);
    // Hidden while still selected, the old tab has no place in the visible order any more, so no
    // direction can be derived and the result is 0.
    platform.defaults.setValue("hiddenTabs", "mirror");
    a.setTab(Tab::Nook);
    EXPECT_EQ(NotchState::slideDirection(), 0);
    a.setTab(Tab::Nook);  // no change: nothing posted
    EXPECT_EQ(posts, 2);
}

TEST_F(NotchStateTabTest, ContentSlidesInTheDirectionOfTheChange) {
    using Phase = TabSlideTransition::Phase;
    NotchState a({});
    EXPECT_EQ(TabSlideTransition::offset(Phase::WillAppear), QPointF(0, 0));
    a.setTab(Tab::Radio);
    EXPECT_EQ(TabSlideTransition::offset(Phase::WillAppear), QPointF(360, 0));
    // The old content leaves on the side opposite to where the new one enters, so both move the
    // same way: the new one from 360 to 0, the old one from 0 to -360.
    EXPECT_EQ(TabSlideTransition::offset(Phase::DidDisappear), QPointF(-360, 0));
    EXPECT_EQ(TabSlideTransition::offset(Phase::Identity), QPointF(0, 0));
    a.setTab(Tab::Nook);
    EXPECT_EQ(TabSlideTransition::offset(Phase::WillAppear), QPointF(-360, 0));
    EXPECT_EQ(TabSlideTransition::opacity(Phase::Identity), 1);
    EXPECT_EQ(TabSlideTransition::opacity(Phase::DidDisappear), 0);
}

TEST_F(NotchStateTabTest, ADestroyedStateIsNoLongerSynced) {
    auto gone = std::make_unique<NotchState>(NotchState::Geometry{});
    // Destroyed before the change below, which goes through the other living states. An entry left
    // behind would be a dangling pointer there.
    gone.reset();
    NotchState a({});
    a.setTab(Tab::Ai);
    EXPECT_EQ(posts, 1);
}

TEST(NotchStateModeTest, MiniModeNeedsACompanionTabAndADrawnNotch) {
    FakePlatform platform;
    NotchState::Geometry notch;
    notch.hasNotch = true;
    NotchState state(notch), plain({});
    for (NotchState* s : {&state, &plain}) {
        s->setEditorsMini(true);
        s->setTab(Tab::Writers);
    }
    EXPECT_TRUE(state.isAppTabSelected());
    EXPECT_TRUE(state.isMiniMode());
    EXPECT_FALSE(plain.isMiniMode());
    // A file drag suspends the mini mode although the option, the tab and the notch are unchanged.
    state.setFileDrag(true);
    EXPECT_FALSE(state.isMiniMode());
}

}  // namespace
