/*
 * Checks which observers a posted notification reaches, by name, by sender and by how long the
 * observer lasts. Handlers record their calls in local variables, which are compared right after
 * posting, so delivery has to finish before post returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/NotificationCenter.h"

namespace {

TEST(NotificationCenterTest, DeliversByNameAndSender) {
    NotificationCenter center;
    QObject context, a, b;
    QStringList seen;
    center.addObserver("Brimlet.tabChanged", &context,
                       [&](const Notification& n) { seen << n.userInfo.value("tab").toString(); });
    center.addObserver(
        "Brimlet.tabChanged", &context, [&](const Notification&) { seen << "a"; }, &a);
    // Sent by b, this reaches just the observer without a sender. The post from a reaches both in
    // the order they were added, hence "nook" before "a".
    center.post("Brimlet.tabChanged", &b, {{"tab", "radio"}});
    center.post("Other", &a);
    center.post("Brimlet.tabChanged", &a, {{"tab", "nook"}});
    EXPECT_EQ(seen, (QStringList{"radio", "nook", "a"}));
}

TEST(NotificationCenterTest, ObserverEndsWithItsContextOrToken) {
    NotificationCenter center;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    center.addObserver("X", context.get(), [&](const Notification&) { ++calls; });
    QObject keeper;
    const int token = center.addObserver("X", &keeper, [&](const Notification&) { ++calls; });
    center.post("X");
    context.reset();
    center.post("X");
    center.removeObserver(token);
    center.post("X");
    // The three posts make 2, 1 and 0 calls: both observers, then the one with the token, then
    // none.
    EXPECT_EQ(calls, 3);
}

TEST(NotificationCenterTest, HandlerMayRemoveObserversWhileDelivering) {
    NotificationCenter center;
    QObject context;
    int second = 0;
    // Captured by reference, because the first handler is added before the second one's token
    // exists.
    int secondToken = 0;
    center.addObserver("X", &context,
                       [&](const Notification&) { center.removeObserver(secondToken); });
    secondToken = center.addObserver("X", &context, [&](const Notification&) { ++second; });
    center.post("X");
    // The first handler runs first and removes the second, which must then be skipped although the
    // same post is still being delivered.
    EXPECT_EQ(second, 0);
}

}  // namespace
