/*
 * Drives the fake clock by hand to pin down when its timers fire, and reads the real clock twice.
 * Fake time moves only through advance(), so the tests never sleep. The callbacks take a context
 * object, and its lifetime bounds theirs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fakes/FakePlatform.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {

TEST(FakeClockTest, OneShotFiresOnceWhenItsTimeIsPassed) {
    FakePlatform platform;
    QObject owner;
    int calls = 0;
    platform.clock.after(0.22, &owner, [&] { ++calls; });
    platform.clock.advance(0.21);
    EXPECT_EQ(calls, 0);
    // 0.21 + 0.01 reaches the 0.22 the timer was set for, so it is due at the end of this step.
    platform.clock.advance(0.01);
    EXPECT_EQ(calls, 1);
    platform.clock.advance(10);
    EXPECT_EQ(calls, 1);
}

TEST(FakeClockTest, RepeatingTimerFiresEveryIntervalAndStops) {
    FakePlatform platform;
    QObject owner;
    int ticks = 0;
    PlatformTimer* timer = platform.clock.every(1.0 / 30, 0.01, &owner, [&] { ++ticks; });
    platform.clock.advance(1.0);
    // The thirtieth tick falls due right at the end of the second and must count.
    EXPECT_EQ(ticks, 30);
    timer->stop();
    platform.clock.advance(1.0);
    EXPECT_EQ(ticks, 30);
}

TEST(FakeClockTest, TimersFireInDueOrderAndSeeTheirOwnTime) {
    FakePlatform platform;
    QObject owner;
    std::vector<std::pair<int, double>> order;
    platform.clock.after(2, &owner, [&] { order.push_back({2, platform.clock.uptime()}); });
    platform.clock.after(1, &owner, [&] {
        order.push_back({1, platform.clock.uptime()});
        // Scheduled from a timer, still inside the advanced span.
        platform.clock.after(0.5, &owner, [&] { order.push_back({15, platform.clock.uptime()}); });
    });
    // A single step of 3 runs all three callbacks, each seeing its own due time: 1, then 1 + 0.5 =
    // 1.5, then 2.
    platform.clock.advance(3);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], std::make_pair(1, 1.0));
    EXPECT_EQ(order[1], std::make_pair(15, 1.5));
    EXPECT_EQ(order[2], std::make_pair(2, 2.0));
    EXPECT_DOUBLE_EQ(platform.clock.uptime(), 3.0);
}

TEST(FakeClockTest, NothingFiresOnceTheContextIsGone) {
    FakePlatform platform;
    int calls = 0;
    {
        auto owner = std::make_unique<QObject>();
        platform.clock.after(1, owner.get(), [&] { ++calls; });
    }
    // The owner died at the closing brace, before its callback was due at 1.
    platform.clock.advance(2);
    EXPECT_EQ(calls, 0);
}

TEST(FakeClockTest, WallTimeFollowsAdvance) {
    FakePlatform platform;
    const QDateTime start = platform.clock.now();
    platform.clock.advance(90);
    EXPECT_EQ(start.secsTo(platform.clock.now()), 90);
    platform.clock.setNow(QDateTime(QDate(2024, 3, 31), QTime(12, 0)));
    EXPECT_EQ(platform.clock.now().date(), QDate(2024, 3, 31));
}

TEST(SystemClockTest, UptimeIsMonotonic) {
    auto clock = Clock::createDefault();
    const double a = clock->uptime();
    const double b = clock->uptime();
    // Two readings may be equal, so only going backwards fails.
    EXPECT_LE(a, b);
}

}  // namespace
