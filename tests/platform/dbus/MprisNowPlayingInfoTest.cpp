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

TEST(MprisNowPlayingInfoTest, APlayersHugeStringsAreCut) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    FakeMprisPlayer player(
        "huge", "Playing",
        song(emoji.repeated(500000), {QString(1000000, 'x')}, "file:///" + QString(1000000, 'a')));
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    info.startWatching();
    ASSERT_TRUE(QTest::qWaitFor([&] { return info.current().has_value(); }, 5000));
    const NowPlayingItem item = *info.current();
    EXPECT_LE(item.title.size(), 1000);
    EXPECT_FALSE(item.title.isEmpty());
    EXPECT_FALSE(item.title.back().isHighSurrogate()) << "no emoji is split";
    EXPECT_LE(item.artist.size(), 1000);
    EXPECT_TRUE(item.artworkUrl.isEmpty());
}

}  // namespace
