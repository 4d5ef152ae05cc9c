/*
 * Checks the logic behind the settings window without loading any view: which page opens first,
 * how the tab list is hidden and ordered, and what SettingsViewModel stores and reports. Each test
 * starts from a fake platform, changes settings through the code under test or directly, then
 * reads them back through the typed Settings entries or the raw defaults. Tab lists are stored as
 * comma-separated names, so several checks compare whole strings. The view model takes some values
 * when it is made and others on request, which makes the order of storing and constructing matter.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/Settings.h"
#include "core/Skin.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsPages.h"
#include "settings/SettingsViewModel.h"
#include "settings/TabListSettings.h"
#include "support/QtPrinters.h"

namespace {

using NotchTab::Tab;

TEST(SettingsPages, TheDeveloperSwitchChoosesTheFirstPage) {
    FakePlatform platform;
    // An invalid variant stands for nothing stored. The match is exact, so "Tabs" with a capital
    // falls back to the general page just as an unknown name does.
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(), "general"}, {"tabs", "tabs"},   {"", "general"},
        {"Tabs", "general"},     {"xyz", "general"}, {"about", "about"},
    };
    for (const auto& [stored, page] : cases) {
        if (stored.isValid())
            platform.defaults.setValue("debugSettingsPage", stored);
        else
            platform.defaults.remove("debugSettingsPage");
        EXPECT_EQ(SettingsPages::rawValue(SettingsPages::initialPage()), page) << page;
        // A new view model is made for every case, after the value is stored, to see the page it
        // starts on.
        EXPECT_EQ(SettingsViewModel().page(), page);
    }
}

TEST(TabListSettings, HidingSortsTheNamesAndDropsRepeatsAndEmptyParts) {
    FakePlatform platform;
    // The list holds an empty part, a repeat and a name that is no tab. Toggling Drives leaves
    // radio and xyz once each, adds drives and sorts: "drives,radio,xyz". The unknown name is
    // kept.
    Settings::hiddenTabs.set("radio,,radio,xyz");
    TabListSettings::toggleHidden(Tab::Drives);
    EXPECT_EQ(Settings::hiddenTabs.value(), "drives,radio,xyz");
    // Radio is hidden by now, so the same call takes it out again.
    TabListSettings::toggleHidden(Tab::Radio);
    EXPECT_EQ(Settings::hiddenTabs.value(), "drives,xyz");
    TabListSettings::toggleHidden(Tab::Ai);
    EXPECT_EQ(Settings::hiddenTabs.value(), "ai,drives,xyz");  // plain text order
}

TEST(TabListSettings, ListsEveryTabButSettingsAndMovesOnlyToANeighbour) {
    FakePlatform platform;
    const QString defaultOrder =
        "nook,drives,quick,radio,editors,designers,musicians,writers,browser,calendar,ai,tray,"
        "send,clipboard,tools,mirror,prompter";
    QList<Tab> listed = TabListSettings::listedTabs();
    EXPECT_EQ(listed.size(), 17);
    EXPECT_FALSE(listed.contains(Tab::Settings));
    // Writing the untouched list back shows that it stands in the default order, and gives the
    // names to compare.
    TabListSettings::encodeTabs(listed);
    EXPECT_EQ(Settings::tabOrder.value(), defaultOrder);

    // A damaged order keeps the tabs it names, first, once each.
    Settings::tabOrder.set("radio,settings,bogus,radio,nook");
    // Settings and the unknown name are dropped and the second radio is ignored, leaving radio and
    // nook. The tabs not named follow in default order, so drives comes third and the total is
    // still 17.
    listed = TabListSettings::listedTabs();
    EXPECT_EQ(listed.mid(0, 3), (QList<Tab>{Tab::Radio, Tab::Nook, Tab::Drives}));
    EXPECT_EQ(listed.size(), 17);

    Settings::tabOrder.remove();
    // Index 1 is drives in "nook,drives,quick"; moving it by +1 swaps it with quick.
    TabListSettings::moveTab(TabListSettings::listedTabs(), 1, +1);  // drives down
    EXPECT_TRUE(Settings::tabOrder.value().startsWith("nook,quick,drives,radio,"));
    EXPECT_EQ(Settings::tabOrder.value().split(',').size(), 17);

    const QString before = Settings::tabOrder.value();
    // The first tab has no neighbour above and the last, index 16 of 17, none below, so both moves
    // must leave the stored order alone.
    TabListSettings::moveTab(TabListSettings::listedTabs(), 0, -1);
    TabListSettings::moveTab(TabListSettings::listedTabs(), 16, +1);
    EXPECT_EQ(Settings::tabOrder.value(), before);
}

TEST(SettingsViewModel, LaunchAtLoginShowsWhatTheSystemReports) {
    FakePlatform platform;
    SettingsViewModel view;
    EXPECT_FALSE(view.launchAtLogin());

    view.setLaunchAtLogin(true);
    EXPECT_TRUE(view.launchAtLogin());
    // The stored key is the opposite of the switch: it records that the user opted out, so turning
    // the switch on stores false.
    EXPECT_EQ(platform.defaults.value("alwaysOn.loginOptOut"), false);

    view.setLaunchAtLogin(false);
    EXPECT_FALSE(view.launchAtLogin());
    EXPECT_EQ(platform.defaults.value("alwaysOn.loginOptOut"), true);

    // Refused: the choice is kept for the next launches, the switch falls back.
    platform.loginItem.failure = "Brak zgody";
    view.setLaunchAtLogin(true);
    EXPECT_EQ(platform.defaults.value("alwaysOn.loginOptOut"), false);
    EXPECT_FALSE(view.launchAtLogin());

    // Turned on elsewhere: seen the next time the view shows.
    platform.loginItem.currentStatus = ManagedService::Status::Enabled;
    // The system's state changed without the view model being told, so it has to be asked to look
    // again.
    view.refreshLaunchAtLogin();
    EXPECT_TRUE(view.launchAtLogin());
}

TEST(SettingsViewModel, ACutoutChoiceIsStoredOnlyForANewStyle) {
    FakePlatform platform;
    SettingsViewModel view;
    view.setCutoutStyle("auto");  // the default, already in force
    // Choosing the style already in force writes nothing, so the key goes on following the
    // default.
    EXPECT_FALSE(Settings::cutoutStyle.isStored());
    view.setCutoutStyle("notch");
    EXPECT_EQ(Settings::cutoutStyle.value(), "notch");
}

TEST(SettingsViewModel, ASkinChoiceIsStoredAndInForceAtOnce) {
    FakePlatform platform;
    SettingsViewModel view;
    EXPECT_EQ(Skin::current(), Skin::Kind::Mint);
    view.selectSkin("ocean");
    EXPECT_EQ(Settings::skin.value(), "ocean");
    EXPECT_EQ(Skin::current(), Skin::Kind::Ocean);
    // An unknown name is ignored and does not reset the skin, so ocean stays stored.
    view.selectSkin("teal");  // no such skin
    EXPECT_EQ(Settings::skin.value(), "ocean");
    EXPECT_EQ(view.skins().size(), 6);
}

TEST(SettingsViewModel, TheSecondLanguageDefaultIsTakenWhenTheViewIsMade) {
    FakePlatform platform;
    Settings::aiTarget.set("en");
    // Made while no second language is stored, and it keeps its "pl" although "de" is stored right
    // after. The second one is made later and so takes "de".
    SettingsViewModel first;
    Settings::aiSecondTarget.set("de");
    SettingsViewModel second;
    EXPECT_EQ(first.secondLanguageDefault(), "pl");
    EXPECT_EQ(second.secondLanguageDefault(), "de");
}

}  // namespace
