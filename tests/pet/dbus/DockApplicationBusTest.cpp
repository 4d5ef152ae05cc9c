/*
 * Runs the Dock watcher on a real session bus, with separate connections acting as other
 * processes. Owning the Dock's bus name is what counts as running: taking it gives launched,
 * giving it up gives terminated, and pet messages are passed on only from the connection that owns
 * it at the time. Answers arrive through the event loop, so the tests wait up to five seconds for
 * each.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include "platform/linux/DBusDistributedNotificationCenter.h"
#include "platform/linux/DBusDockApplication.h"

namespace {

// Another process of the session: it posts the distributed-notification
// signal and may own the Dock application's bus name.
struct Peer {
    // Opens a connection of its own instead of the shared session one, so the bus sees a different
    // sender. The name is only Qt's local handle and must differ between peers alive together.
    explicit Peer(const QString& name)
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name)) {}
    ~Peer() { QDBusConnection::disconnectFromBus(bus.name()); }
    void post(const QString& name, const QVariantMap& userInfo = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(
            DBusDistributedNotificationCenter::kPath, DBusDistributedNotificationCenter::kInterface,
            DBusDistributedNotificationCenter::kSignal);
        signal << name << userInfo;
        bus.send(signal);
    }
    QDBusConnection bus;
};

// Turns the asynchronous check into a plain answer by running the event loop until the callback
// comes. If none comes, the expectation fails and the result reads as false.
bool runningNow(DBusDockApplication& dock) {
    std::optional<bool> answer;
    QObject context;
    dock.checkRunning(&context, [&](bool running) { answer = running; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    return answer.value_or(false);
}

TEST(DockApplicationBusTest, OnlyTheOwnerOfTheDockNameIsHeard) {
    DBusDockApplication dock;
    QSignalSpy launched(&dock, &DockApplication::launched);
    QSignalSpy terminated(&dock, &DockApplication::terminated);
    QSignalSpy received(&dock, &DockApplication::received);
    EXPECT_FALSE(runningNow(dock));

    Peer wharfkin("wharfkin");
    Peer impostor("impostor");
    ASSERT_TRUE(wharfkin.bus.registerService(DockApplication::kBundleId));
    ASSERT_TRUE(launched.wait(5000));
    EXPECT_TRUE(dock.isRunning());
    EXPECT_TRUE(runningNow(dock));

    // The impostor posts first both times, so waiting for the owner's message gives the stray one
    // time to arrive and be counted.
    impostor.post("com.quillfen.pet.toNotch", {{"kind", "cat"}});
    wharfkin.post("com.quillfen.pet.state", {{"kind", "frog"}, {"place", "dock"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 1; }, 5000));
    impostor.post("com.quillfen.pet.toNotch", {{"kind", "cat"}});
    wharfkin.post("com.quillfen.pet.askKind");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 2; }, 5000));
    // Exactly two, both from the owner: at least two would not show that the impostor's were
    // dropped.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(0).at(0).toString(), "com.quillfen.pet.state");
    EXPECT_EQ(received.at(0).at(1).toMap().value("place").toString(), "dock");
    EXPECT_EQ(received.at(1).at(0).toString(), "com.quillfen.pet.askKind");

    ASSERT_TRUE(wharfkin.bus.unregisterService(DockApplication::kBundleId));
    ASSERT_TRUE(terminated.wait(5000));
    EXPECT_FALSE(dock.isRunning());
    // The former owner is one more process of the session now.
    wharfkin.post("com.quillfen.pet.toNotch", {{"kind", "cat"}});
    Peer next("next");
    ASSERT_TRUE(next.bus.registerService(DockApplication::kBundleId));
    ASSERT_TRUE(launched.wait(5000));
    next.post("com.quillfen.pet.askKind");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 3; }, 5000));
    EXPECT_EQ(received.size(), 3);
    EXPECT_EQ(received.at(2).at(0).toString(), "com.quillfen.pet.askKind");
}

}  // namespace
