/*
 * Checks what is read from media players on the bus through MPRIS, how changes are noticed and how
 * commands are sent. Most players are fakes living in the test process, so a blocking reading has
 * to run on a second thread while the test's own thread answers it. One player is a separate
 * Python process that stops answering for a while. The tests cover the fields of an item, players
 * that come, go or hang, and overlong strings.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

#include "FakeMprisPlayer.h"
#include "platform/linux/MprisNowPlayingInfo.h"
#include "support/ChildProcesses.h"

namespace {

// Readings block while the players answer, and the fake players answer on
// this thread: read on another one and keep this one turning.
NowPlayingPlayers readPlayers(MprisNowPlayingInfo& info) {
    // `result` is written by the other thread and read here after the join; the flag just tells
    // the event loop when to stop turning.
    std::atomic<bool> done = false;
    NowPlayingPlayers result;
    std::thread reader([&] {
        result = info.players();
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 20000));
    // Joining comes even after a timeout: the thread writes to locals of this function and must
    // not outlive them. A reading that never ends would therefore hang the test here.
    reader.join();
    return result;
}

TEST(MprisNowPlayingInfoTest, ReadsEveryPlayersItemWithItsTimesAndApplication) {
    // Alpha fills in every field the test reads, beta next to none, so the two show the values and
    // their fallbacks. Times are in microseconds on the bus and in seconds in the item: a length
    // of 200'000'000 becomes 200 and a position of 30'500'000 becomes 30.5.
    FakeMprisPlayer alpha(
        "alpha", "Paused",
        {{"xesam:title", QString::fromUtf8("Utwór")},
         {"xesam:artist", QStringList{QString::fromUtf8("Zespół"), QString::fromUtf8("Gość")}},
         {"xesam:album", "Płyta"},
         {"xesam:url", "file:///muzyka/utwor.ogg"},
         {"mpris:artUrl", "file:///tmp/cover.png"},
         {"mpris:length", qlonglong(200'000'000)},
         {"mpris:trackid", QVariant::fromValue(QDBusObjectPath("/org/alpha/track/7"))}},
        "vlc");
    alpha.positionMicros = 30'500'000;
    alpha.playbackRate = 1.5;
    FakeMprisPlayer beta(
        "beta", "Playing",
        {{"xesam:title", "Sam"},
         {"mpris:trackid",
          QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/TrackList/NoTrack"))}});
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());

    const NowPlayingPlayers players = readPlayers(info);
    EXPECT_FALSE(players.failed);
    ASSERT_EQ(players.items.size(), 2);
    // The items are taken by index, so the test also counts on alpha coming before beta.
    const NowPlayingItem& a = players.items[0];
    EXPECT_EQ(a.player, "org.mpris.MediaPlayer2.alpha");
    EXPECT_EQ(a.status, "Paused");
    EXPECT_EQ(a.rate, 1.5);
    EXPECT_EQ(a.trackId, "/org/alpha/track/7");
    EXPECT_EQ(a.title, QString::fromUtf8("Utwór"));
    // Several artists become one string, joined with a comma and a space.
    EXPECT_EQ(a.artist, QString::fromUtf8("Zespół, Gość"));
    EXPECT_EQ(a.album, QString::fromUtf8("Płyta"));
    EXPECT_EQ(a.url, "file:///muzyka/utwor.ogg");
    EXPECT_EQ(a.artUrl, "file:///tmp/cover.png");
    EXPECT_EQ(a.duration, 200);
    EXPECT_EQ(a.position, 30.5);
    EXPECT_EQ(a.applicationId, "vlc");
    // The fakes run inside the test, so the process behind the player's connection is the test
    // itself.
    EXPECT_EQ(a.pid, QCoreApplication::applicationPid());

    const NowPlayingItem& b = players.items[1];
    EXPECT_EQ(b.status, "Playing");
    EXPECT_EQ(b.trackId, "") << "the player's no-track id names no track";
    EXPECT_EQ(b.artist, "");
    EXPECT_EQ(b.duration, 0);
    EXPECT_EQ(b.applicationId, "beta player") << "no desktop entry: the player's own name";
}

TEST(MprisNowPlayingInfoTest, LeavesOutOurOwnPlayerAndOnesThatLeft) {
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    // Our own player sits on the very connection `info` reads through, while the other one is
    // built without being handed it.
    FakeMprisPlayer own(QDBusConnection::sessionBus(), "brimlet", "Playing",
                        {{"xesam:title", "Radio"}});
    // Held by pointer so that it can leave the bus in the middle of the test.
    auto other =
        std::make_unique<FakeMprisPlayer>("other", "Playing", QVariantMap{{"xesam:title", "Inny"}});
    NowPlayingPlayers players = readPlayers(info);
    ASSERT_EQ(players.items.size(), 1);
    EXPECT_EQ(players.items[0].title, "Inny");

    other.reset();
    // The loss of the name takes time to travel over the bus, so fresh readings are made until one
    // comes back empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readPlayers(info).items.isEmpty(); }, 5000));
}

TEST(MprisNowPlayingInfoTest, TellsOfChangesAndCommandsAPlayer) {
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    // Watching starts before the player exists, so its arrival has to be noticed as a change.
    info.startWatching();
    QSignalSpy changed(&info, &NowPlayingInfo::changed);
    FakeMprisPlayer player("late", "Paused", {{"xesam:title", "Później"}});
    ASSERT_TRUE(changed.wait(5000)) << "a player arrived";
    changed.clear();
    player.change("Playing");
    ASSERT_TRUE(changed.wait(5000)) << "a player changed";

    info.send("org.mpris.MediaPlayer2.late", NowPlayingInfo::Command::next);
    info.send("org.mpris.MediaPlayer2.late", NowPlayingInfo::Command::playPause);
    // The bus's own service has a name outside the MPRIS prefix. A command to it has to be dropped
    // by `send`.
    info.send("org.freedesktop.DBus", NowPlayingInfo::Command::next);  // no player: not sent
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.calls.size() == 2; }, 5000));
    // The whole list is compared, so the order of the commands counts too.
    EXPECT_EQ(player.calls, (QStringList{"Next", "PlayPause"}));
}

TEST(MprisNowPlayingInfoTest, APlayersHugeStringsAreCut) {
    // One emoji is a pair of UTF-16 units, so 500000 of them make a title of 1000000 units. A cut
    // that falls inside a pair would leave a high surrogate at the end.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    FakeMprisPlayer player("huge", "Playing",
                           {{"xesam:title", emoji.repeated(500000)},
                            {"xesam:artist", QStringList{QString(1000000, 'x')}},
                            {"xesam:album", QString(1000000, 'y')},
                            {"mpris:artUrl", "file:///" + QString(1000000, 'a')}});
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    const NowPlayingPlayers players = readPlayers(info);
    ASSERT_EQ(players.items.size(), 1);
    const NowPlayingItem& item = players.items[0];
    EXPECT_LE(item.title.size(), 1000);
    EXPECT_FALSE(item.title.isEmpty());
    EXPECT_FALSE(item.title.back().isHighSurrogate()) << "no emoji is split";
    EXPECT_LE(item.artist.size(), 1000);
    EXPECT_LE(item.album.size(), 1000);
    // The picture's address is dropped and not shortened, since a cut address would name some
    // other file.
    EXPECT_TRUE(item.artUrl.isEmpty());
}

// A player that takes its name on the bus and then hangs for `seconds`, as a
// busy application does; after that it answers, the calls it held too.
class HungPlayer {
public:
    explicit HungPlayer(int seconds) {
        // The script takes its name on the bus, prints "ready" and then sleeps before it has an
        // object to answer with. Calls that come meanwhile wait in its connection until the main
        // loop runs. %1 is replaced with the number of seconds.
        const QString script = QString(R"(
import dbus, dbus.service, time
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName('org.mpris.MediaPlayer2.hung', bus)
print('ready', flush=True)
time.sleep(%1)
class Player(dbus.service.Object):
    def props(self):
        return {'PlaybackStatus': 'Playing', 'Position': dbus.Int64(0),
                'Metadata': dbus.Dictionary({'xesam:title': 'Spóźniony'}, signature='sv')}
    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return self.props()
    @dbus.service.method('org.freedesktop.DBus.Properties', in_signature='ss', out_signature='v')
    def Get(self, interface, prop):
        return self.props().get(prop, '')
Player(bus, '/org/mpris/MediaPlayer2')
GLib.MainLoop().run()
)")
                                   .arg(seconds);
        m_process.start("/usr/bin/python3", {"-c", script});
        // The output is noticed when the event loop turns, so a spy made after the start still
        // catches it. Once the constructor returns, the name is taken and the hang has begun.
        QSignalSpy ready(&m_process, &QProcess::readyReadStandardOutput);
        EXPECT_TRUE(ready.wait(10000)) << "python3-dbus starts the player";
    }
    ~HungPlayer() { ChildProcesses::end(m_process); }

private:
    QProcess m_process;
};

// The first reading must give up on the hung player before its six seconds are over, or it would
// list two items. Later readings are repeated until a single one holds both players and is not
// marked as failed.
TEST(MprisNowPlayingInfoTest, AHungPlayerCostsOnlyItselfAndShowsOnceItAnswers) {
    HungPlayer hung(6);
    FakeMprisPlayer fine("fine", "Playing", {{"xesam:title", "Odpowiada"}});
    MprisNowPlayingInfo info(QDBusConnection::sessionBus());
    const NowPlayingPlayers players = readPlayers(info);
    ASSERT_EQ(players.items.size(), 1);
    EXPECT_EQ(players.items[0].title, "Odpowiada");
    EXPECT_TRUE(players.failed) << "a hung player makes the reading count as failed";

    // A later reading asks it again, without waiting for a signal from it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const NowPlayingPlayers again = readPlayers(info);
            return again.items.size() == 2 && !again.failed;
        },
        20000));
}

}  // namespace
