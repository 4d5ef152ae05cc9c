#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QMenu>
#include <QTest>

#include "app/AppDelegate.h"
#include "app/StatusMenu.h"
#include "fakes/FakePlatform.h"
#include "notch/MenuTracker.h"
#include "notch/NotchWindowController.h"
#include "support/DBusMock.h"

namespace {

const QString kWatcher = "org.kde.StatusNotifierWatcher";
const QString kWatcherPath = "/StatusNotifierWatcher";

// A desktop panel that hosts tray items: its watcher takes our item in, and
// the panel draws the item's menu from what it reads over D-Bus.
class TrayHost : public DBusMock {
public:
    TrayHost() : DBusMock(kWatcher, kWatcherPath, kWatcher) {
        mock(kWatcherPath, "AddProperties",
             {kWatcher, QVariantMap{{"IsStatusNotifierHostRegistered", true},
                                    {"ProtocolVersion", 0},
                                    {"RegisteredStatusNotifierItems", QStringList()}}});
        mock(kWatcherPath, "AddMethod", {kWatcher, "RegisterStatusNotifierItem", "s", "", ""});
        mock(kWatcherPath, "AddMethod", {kWatcher, "RegisterStatusNotifierHost", "s", "", ""});
    }

    // The bus name our item took, once the watcher has been told of it.
    QString item() {
        const auto calls = methodCalls(kWatcherPath, "RegisterStatusNotifierItem");
        return calls.isEmpty() ? QString() : calls.first().value(0).toString();
    }

    // Calls the item's menu as the panel does, from a connection of its own.
    bool callMenu(const QString& method, const QVariantList& args) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(item(), "/MenuBar", "com.canonical.dbusmenu", method);
        call.setArguments(args);
        QDBusPendingCallWatcher reply(m_panel.asyncCall(call));
        return QTest::qWaitFor([&] { return reply.isFinished(); }, 5000) && !reply.isError();
    }
    bool opens() { return callMenu("AboutToShow", {0}); }
    // A left click on the item: the panel asks the item itself to act.
    bool activates(const QPoint& at) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            item(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate");
        call.setArguments({at.x(), at.y()});
        QDBusPendingCallWatcher reply(m_panel.asyncCall(call));
        return QTest::qWaitFor([&] { return reply.isFinished(); }, 5000) && !reply.isError();
    }
    bool closes() {
        return callMenu("Event", {0, "closed", QVariant::fromValue(QDBusVariant(0)), 0u});
    }

private:
    QDBusConnection m_panel = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "panel");
};

// The application with its status item taken in by the desktop's panel.
class TrayMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.isRunning());
        platform.screens.setScreens({FakeScreens::plainScreen()});
        delegate.registerDefaults();
        delegate.rebuildWindows();
        delegate.buildStatusItem();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !host.item().isEmpty(); }, 5000));
    }

    TrayHost host;
    FakePlatform platform;
    AppDelegate delegate;
};

TEST_F(TrayMenuTest, AClickInTheMenuThePanelDrawsLeavesTheNotchOpen) {
    NotchWindowController& controller = *delegate.controllers().front();
    controller.toggle();
    controller.state().setPinned(false);
    platform.mouse.moveTo({100, 500});

    ASSERT_TRUE(host.opens());
    EXPECT_TRUE(MenuTracker::shared().tracking());
    platform.clicks.click();
    EXPECT_FALSE(controller.state().closing());

    ASSERT_TRUE(host.closes());
    EXPECT_FALSE(MenuTracker::shared().tracking());
    platform.clicks.click();
    EXPECT_TRUE(controller.state().closing());
}

// The panel draws the menu for the right button; for the left one it only
// tells the item, which opens the same menu itself.
TEST_F(TrayMenuTest, ALeftClickOnTheTrayIconOpensTheMenu) {
    QMenu* menu = delegate.statusMenu()->menu();
    ASSERT_TRUE(host.activates({1900, 10}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
    EXPECT_TRUE(MenuTracker::shared().tracking());
    menu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 5000));
}

}  // namespace
