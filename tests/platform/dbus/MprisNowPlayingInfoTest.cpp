#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QTest>

#include "FakeMprisPlayer.h"
#include "platform/linux/MprisNowPlayingInfo.h"

namespace {

QVariantMap song(const QString& title, const QStringList& artists, const QString& art = {}) {
    QVariantMap metadata{{"xesam:title", title}, {"xesam:artist", artists}};
    if (!art.isEmpty()) metadata.insert("mpris:artUrl", art);
    return metadata;
}

TEST(MprisNowPlayingInfoTest, FollowsThePlayingPlayerAndCommandsIt) {
    FakeMprisPlayer paused("quiet", "Paused", song("Cisza", {}));
    FakeMprisPlayer playing("loud", "Playing",
                            song("Utwór", {"Zespół", "Gość"}, "file:///tmp/cover.png"));
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    info.startWatching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.current() && info.current()->playing; }, 5000));
    EXPECT_EQ(*info.current(),
              (NowPlayingItem{"Utwór", "Zespół, Gość", true, QUrl("file:///tmp/cover.png")}));

    info.next();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !playing.calls.isEmpty(); }, 5000));
    EXPECT_EQ(playing.calls, QStringList{"Next"});
    EXPECT_TRUE(paused.calls.isEmpty());

    // The loud one pauses: the first paused player in order of appearance shows.
    playing.change("Stopped");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return info.current() && info.current()->title == "Cisza"; }, 5000));
    EXPECT_FALSE(info.current()->playing);
    EXPECT_EQ(info.current()->artist, "");
}

TEST(MprisNowPlayingInfoTest, APlayerThatLeavesTheBusTakesItsTrackAlong) {
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    info.startWatching();
    {
        FakeMprisPlayer player("late", "Playing", song("Później", {"Ktoś"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return info.current().has_value(); }, 5000));
        info.playPause();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.calls.isEmpty(); }, 5000));
        EXPECT_EQ(player.calls, QStringList{"PlayPause"});
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !info.current().has_value(); }, 5000));
}

}  // namespace
