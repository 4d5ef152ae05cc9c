/*
 * Sends notifications over the session bus and checks what a notification center hears, both from
 * anyone and from one watched sender. The first test has a center hear its own post; the second
 * sets the owner of a bus name against another connection that posts the same kind of message.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/DistributedNotificationCenter.h"

namespace {

TEST(DistributedNotificationsTest, NamesWithDotsTravelOverTheSessionBus) {
    auto sender = DistributedNotificationCenter::createDefault();
    ASSERT_TRUE(sender->isAvailable());
    // The spy is in place before the post, and the same center both sends and receives.
    QSignalSpy spy(sender.get(), &DistributedNotificationCenter::received);
    sender->post("com.quillfen.Brimlet.width", {{"width", 260.0}, {"screen", "eDP-1"}});
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toString(), "com.quillfen.Brimlet.width");
    const QVariantMap info = spy.at(0).at(1).toMap();
    EXPECT_EQ(info.value("width").toDouble(), 260.0);
    EXPECT_EQ(info.value("screen").toString(), "eDP-1");
}

TEST(DistributedNotificationsTest, ASendersNotificationsComeOnlyFromTheOwnerOfItsName) {
    auto center = DistributedNotificationCenter::createDefault();
    center->watchSender("com.quillfen.Wharfkin");
    QSignalSpy fromSender(center.get(), &DistributedNotificationCenter::receivedFrom);
    QSignalSpy all(center.get(), &DistributedNotificationCenter::received);

    // Two other processes: one owns the name, one only claims to be it.
    QDBusConnection dock = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dock");
    QDBusConnection stranger =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, "stranger");
    ASSERT_TRUE(dock.registerService("com.quillfen.Wharfkin"));
    const auto post = [](QDBusConnection& bus, const QString& cmd) {
        // Both send the same path, interface and member, so the sending connection and the command
        // are all that differ.
        QDBusMessage message = QDBusMessage::createSignal("/com/quillfen/Notifications",
                                                          "com.quillfen.Notifications", "Posted");
        message << QString("com.quillfen.Brimlet.radioCommand") << QVariantMap{{"cmd", cmd}};
        bus.send(message);
    };
    // Subscriptions reach the bus on their own time: both keep posting until the owner's
    // command and the stranger's claim have each been heard once.
    const auto heardStranger = [&] {
        // Here the values are the second argument; in receivedFrom they are the third, as the
        // sender's name comes first.
        return std::any_of(all.cbegin(), all.cend(), [](const QList<QVariant>& args) {
            return args.at(1).toMap().value("cmd") == "next";
        });
    };
    QTimer poster;
    QObject::connect(&poster, &QTimer::timeout, [&] {
        post(stranger, "next");
        post(dock, "playpause");
    });
    poster.start(100);
    // Waiting for the stranger as well gives the check below its meaning: its message did arrive,
    // so its absence from fromSender is not mere lateness.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fromSender.isEmpty() && heardStranger(); }, 5000));
    poster.stop();
    for (const QList<QVariant>& args : fromSender) {
        EXPECT_EQ(args.at(0).toString(), "com.quillfen.Wharfkin");
        EXPECT_EQ(args.at(2).toMap().value("cmd"), "playpause");
    }
    QDBusConnection::disconnectFromBus("dock");
    QDBusConnection::disconnectFromBus("stranger");
}

}  // namespace
