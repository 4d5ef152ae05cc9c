#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/DistributedNotificationCenter.h"

namespace {

TEST(DistributedNotificationsTest, NamesWithDotsTravelOverTheSessionBus) {
    auto sender = DistributedNotificationCenter::createDefault();
    ASSERT_TRUE(sender->isAvailable());
    QSignalSpy spy(sender.get(), &DistributedNotificationCenter::received);
    sender->post("com.quillfen.Brimlet.width", {{"width", 260.0}, {"screen", "eDP-1"}});
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.at(0).at(0).toString(), "com.quillfen.Brimlet.width");
    const QVariantMap info = spy.at(0).at(1).toMap();
    EXPECT_EQ(info.value("width").toDouble(), 260.0);
    EXPECT_EQ(info.value("screen").toString(), "eDP-1");
}

}  // namespace
