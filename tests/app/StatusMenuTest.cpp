/*
 * Checks the ways into the application from outside the notch: the status item with its menu, and
 * the global hot key. The fixture sets up two screens and then takes the launch steps these need,
 * defaults first. Tests trigger menu items by their visible titles or press the fake key, then
 * read the controllers, the stored settings or the fake system services. The key's handler waits
 * for the event loop and closing waits for the fake clock, so a check made too early sees the old
 * state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/StatusMenu.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeTrayHostWatch.h"
#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

const QRectF kSecond(1512, 0, 1920, 1080);

class EntryPointsTest : public ::testing::Test {
protected:
    FakePlatform platform;
    // Points into platform, which is declared above it and so is already built when this is
    // initialised.
    FakeGlobalHotKey* key = &platform.hotKey;
    AppDelegate delegate;

    void SetUp() override {
        platform.screens.setScreens(
            {FakeScreens::plainScreen(1), FakeScreens::plainScreen(2, kSecond.topLeft())});
        // Must come before the rest: glassStyle then reads as true with nothing stored, which is
        // why one trigger of the glass item ends at false.
        delegate.registerDefaults();
        delegate.rebuildWindows();
        delegate.buildStatusItem();
        delegate.installHotKey();
    }

    bool expanded(int screen) const { return delegate.controllers()[screen]->isExpanded(); }

    // Matches the exact visible text, so rewording a menu entry means changing its title in these
    // tests too. Gives null when no entry has the title.
    QAction* item(const QString& title) const {
        for (QAction* action : delegate.statusMenu()->menu()->actions())
            if (action->text() == title) return action;
        return nullptr;
    }

    void pressHotKey() {
        key->press();
        QCoreApplication::processEvents();  // the handler runs after the event
        platform.clock.advance(1.0);        // closing takes its time
    }
};

// Global because a Qt message handler is a plain function pointer: the lambda installed below
// cannot capture a local list.
QStringList g_messages;

TEST(StatusMenuTest, WithoutATrayHostTheLogSaysHowToReachSettingsAndQuitAndTellsWhenOneStarts) {
    FakePlatform platform;
    auto hosts = std::make_unique<FakeTrayHostWatch>();
    // Taken before ownership moves to Platform, so the test can still start the host later.
    FakeTrayHostWatch& trayHosts = *hosts;
    // Installed ahead of buildStatusItem(), which is where the missing host is noticed.
    Platform::install<TrayHostWatch>(std::move(hosts));
    AppDelegate delegate;
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { g_messages << text; });
    delegate.buildStatusItem();  // offscreen: no tray host
    trayHosts.start();
    // Put back before the checks, so nothing logged from here on is recorded and no later test
    // writes to this list.
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_messages.filter("pulpit nie ma obszaru powiadomień").size(), 1)
        << g_messages.join('\n').toStdString();
    EXPECT_EQ(g_messages.filter("przycisk ustawień w otwartym notchu").size(), 1);
    EXPECT_EQ(g_messages.filter("obszar powiadomień uruchomiony").size(), 1);
}

TEST_F(EntryPointsTest, MenuHoldsItsItemsInOrder) {
    QStringList titles;
    // Separators have no title of their own, so a dash stands for each and their places are
    // compared as well.
    for (QAction* action : delegate.statusMenu()->menu()->actions())
        titles << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(titles,
              QStringList({"Otwórz panel", "-", "Uruchamiaj przy logowaniu", "Styl Liquid Glass",
                           "-", "Ustawienia…", "O Brimlet", "Zakończ Brimlet"}));
    EXPECT_EQ(item("Ustawienia…")->shortcut(), QKeySequence("Ctrl+,"));
    EXPECT_EQ(item("Zakończ Brimlet")->shortcut(), QKeySequence("Ctrl+Q"));
}

// A click with either button opens the menu: the tray host shows it for
// the right one, the item itself for the left one, once.
TEST_F(EntryPointsTest, ALeftClickOnTheItemOpensTheMenu) {
    StatusMenu& status = *delegate.statusMenu();
    QMenu* menu = status.menu();
    ASSERT_FALSE(menu->isVisible());
    // Context is the right button. The item must not react to it, or the menu would be opened
    // twice, by the host and by the item.
    emit status.item()->activated(QSystemTrayIcon::Context);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible()) << "the tray host's own work";
    emit status.item()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    // A further left click while the menu is open leaves it open.
    emit status.item()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
}

TEST_F(EntryPointsTest, HotKeyIsControlAltNAndTogglesTheNotchUnderTheMouse) {
    EXPECT_EQ(key->grabs, 1);
    EXPECT_EQ(key->grabbedKey, Qt::Key_N);
    EXPECT_EQ(key->grabbedModifiers, Qt::ControlModifier | Qt::AltModifier);

    platform.mouse.moveTo(kSecond.center());
    key->press();
    EXPECT_FALSE(expanded(1));  // not before the current event is done
    QCoreApplication::processEvents();
    EXPECT_TRUE(expanded(1));
    EXPECT_FALSE(expanded(0));

    platform.mouse.moveTo({-100, -100});  // in no screen: the first one
    pressHotKey();
    EXPECT_TRUE(expanded(0));
    // The mouse is still outside both screens, so this reaches the same first notch and closes it.
    pressHotKey();
    EXPECT_FALSE(expanded(0));
}

TEST_F(EntryPointsTest, HotKeySettingSilencesTheKeyWithoutUnregisteringIt) {
    platform.defaults.setValue("hotkey", false);
    pressHotKey();
    EXPECT_FALSE(expanded(0));
    platform.defaults.setValue("hotkey", true);
    pressHotKey();
    EXPECT_TRUE(expanded(0));
    // Still the one grab made by installHotKey(): the setting is looked at when the key is
    // pressed, so switching it back on needs no new registration.
    EXPECT_EQ(key->grabs, 1);
}

TEST_F(EntryPointsTest, OpenPanelClosesAnOpenNotch) {
    item("Otwórz panel")->trigger();
    EXPECT_TRUE(expanded(0));
    item("Otwórz panel")->trigger();
    // Closing takes time on the fake clock, whereas opening above is visible at once.
    platform.clock.advance(1.0);
    EXPECT_FALSE(expanded(0));
}

TEST_F(EntryPointsTest, GlassItemFlipsTheSettingAndShowsItWhenOpened) {
    item("Styl Liquid Glass")->trigger();
    EXPECT_FALSE(platform.defaults.boolValue("glassStyle"));
    platform.defaults.setValue("glassStyle", true);
    // The setting was changed past the menu, and the check mark catches up only when the states
    // are read again.
    delegate.statusMenu()->updateMenuStates();
    EXPECT_TRUE(item("Styl Liquid Glass")->isChecked());
}

TEST_F(EntryPointsTest, LoginItemShowsTheSystemStateAndRemembersTheChoice) {
    platform.loginItem.currentStatus = ManagedService::Status::Enabled;
    delegate.statusMenu()->updateMenuStates();
    EXPECT_TRUE(item("Uruchamiaj przy logowaniu")->isChecked());

    // From Enabled, the trigger unregisters the item and stores the opt-out as true; registering
    // again below sets it back to false.
    item("Uruchamiaj przy logowaniu")->trigger();
    EXPECT_EQ(platform.loginItem.currentStatus, ManagedService::Status::NotRegistered);
    EXPECT_TRUE(platform.defaults.boolValue("alwaysOn.loginOptOut"));

    // Only an enabled item counts as on: one awaiting approval registers again.
    platform.loginItem.currentStatus = ManagedService::Status::RequiresApproval;
    item("Uruchamiaj przy logowaniu")->trigger();
    EXPECT_EQ(platform.loginItem.currentStatus, ManagedService::Status::Enabled);
    EXPECT_FALSE(platform.defaults.boolValue("alwaysOn.loginOptOut"));
}

TEST_F(EntryPointsTest, RefusedLoginChangeKeepsTheChoiceAsItWas) {
    platform.loginItem.failure = "odmowa";
    item("Uruchamiaj przy logowaniu")->trigger();
    EXPECT_EQ(platform.loginItem.currentStatus, ManagedService::Status::NotRegistered);
    // A plain read would also give false for a stored false; this shows that nothing was written
    // after the refusal.
    EXPECT_FALSE(platform.defaults.hasStoredValue("alwaysOn.loginOptOut"));
}

TEST_F(EntryPointsTest, QuitRemovesTheKeepAliveAgentFirst) {
    // Starts as Enabled, so that there is an agent to remove and the count of one means something.
    platform.keepAliveAgent.currentStatus = ManagedService::Status::Enabled;
    item("Zakończ Brimlet")->trigger();
    EXPECT_EQ(platform.keepAliveAgent.unregistrations, 1);
    EXPECT_EQ(platform.keepAliveAgent.currentStatus, ManagedService::Status::NotRegistered);
}

TEST(EntryPoints, WithoutScreensTheHotKeyAndOpenPanelDoNothing) {
    FakePlatform platform;
    FakeGlobalHotKey* key = &platform.hotKey;
    platform.screens.setScreens({});
    AppDelegate delegate;
    delegate.rebuildWindows();
    delegate.installHotKey();
    key->press();
    QCoreApplication::processEvents();
    // The menu's way in is called directly as well; with no controllers it must return without
    // touching one.
    delegate.openPanel();
    EXPECT_TRUE(delegate.controllers().empty());
}

}  // namespace
