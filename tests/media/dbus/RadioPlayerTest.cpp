/*
 * Drives the shared RadioService against real outer parts: a GStreamer player fed from a local
 * port, and a media player on the session bus queried through playerctl. Each test creates a
 * FakePlatform, then installs the one real part it is about, and only then uses the service.
 * Results arrive through the event loop, so the tests wait with time limits instead of blocking.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "platform/Platform.h"
#include "platform/linux/MprisNowPlayingCenter.h"
#include "platform/linux/gstreamer/GstStreamPlayer.h"
#include "support/IcyStreamServer.h"
#include "support/PulseAudioServer.h"

namespace {

using TimeControl = StreamPlayer::TimeControl;

// Runs playerctl against our player, keeping this thread free to answer it.
QString playerctl(const QStringList& args) {
    QProcess process;
    process.start("playerctl", QStringList{"--player=brimlet"} + args);
    QSignalSpy finished(&process, &QProcess::finished);
    // Waiting on the spy runs the event loop, which answers playerctl's calls; a blocking wait on
    // the process would leave both sides stuck. If playerctl cannot start, finished never comes
    // and this fails after 10 s.
    EXPECT_TRUE(finished.wait(10000)) << args.join(' ').toStdString();
    // Only standard output is read, so a complaint on standard error comes back as an empty
    // string.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

RadioStation stationAt(const QUrl& url) {
    RadioStation station;
    station.id = "loopback";
    station.name = "Radio Pętla";
    station.url = url.toString();
    return station;
}

TEST(RadioPlayerTest, PlaysAnOggStreamAndReadsItsIcyTitle) {
    // Declared before the platform, the sound server and the stream are destroyed after it.
    PulseAudioServer pulse;
    ASSERT_TRUE(pulse.isRunning());
    const QByteArray tone = toneFile("ogg", 20);
    ASSERT_FALSE(tone.isEmpty()) << "sox makes the stream";
    IcyStreamServer stream(tone, "audio/ogg", "  Artysta - Piosenka  ");

    FakePlatform platform;
    Platform::install<StreamPlayer>(std::make_unique<GstStreamPlayer>());
    RadioService& radio = RadioService::shared();
    radio.play(stationAt(stream.url()));
    EXPECT_TRUE(radio.buffering());
    ASSERT_TRUE(QTest::qWaitFor([&] { return radio.playing(); }, 15000));
    // The title is waited for separately because it need not be there yet when playback starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.nowPlaying().isEmpty(); }, 15000));
    EXPECT_EQ(radio.nowPlaying(), "Artysta - Piosenka");

    radio.pause();
    EXPECT_FALSE(radio.isActive());
    EXPECT_EQ(radio.nowPlayingTrack()->title, "Artysta - Piosenka");
}

TEST(RadioPlayerTest, AStationThatDoesNotAnswerShowsTheFailure) {
    // A port that was just free: nobody answers there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The port must be read before close(), since a closed server reports 0.
    const QUrl closed(QString("http://127.0.0.1:%1/stream").arg(probe.serverPort()));
    probe.close();

    FakePlatform platform;
    Platform::install<StreamPlayer>(std::make_unique<GstStreamPlayer>());
    RadioService& radio = RadioService::shared();
    radio.play(stationAt(closed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.nowPlaying().isEmpty(); }, 15000));
    // The failure text takes the place of the title, and the station stays current.
    EXPECT_EQ(radio.nowPlaying(), RadioService::kFailureText);
    EXPECT_FALSE(radio.isActive());
    EXPECT_TRUE(radio.current());
}

// Asked on the connection that requested or released the name, so the bus
// has handled that request before it answers.
bool onTheBus() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        MprisNowPlayingCenter::kService);
}

TEST(RadioPlayerTest, OurMediaPlayerIsOnTheBusOnlyWithAStation) {
    FakePlatform platform;
    // The stream player stays the fake one, so the address below is never contacted and report()
    // sets the playback state by hand.
    Platform::install<NowPlayingCenter>(std::make_unique<MprisNowPlayingCenter>());
    RadioService& radio = RadioService::shared();
    // No station ever played: playerctl and the media keys find other players.
    EXPECT_FALSE(onTheBus());
    EXPECT_EQ(playerctl({"status"}), "");

    radio.play(stationAt(QUrl("http://127.0.0.1:1/stream")));
    EXPECT_TRUE(onTheBus());
    platform.streamPlayer.report(TimeControl::playing);
    radio.applyTimedMetadata({{TimedMetadataItem{"title", "", "Artysta - Piosenka"}}});
    EXPECT_EQ(playerctl({"status"}), "Playing");
    // The stream title is not split at the dash: all of it becomes the title, and the station name
    // is the artist.
    EXPECT_EQ(playerctl({"metadata", "--format", "{{title}}|{{artist}}"}),
              "Artysta - Piosenka|Radio Pętla");

    playerctl({"pause"});
    // The pause reaches the service over the bus, so its effect is awaited and not assumed once
    // playerctl exits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.isActive(); }, 5000));
    EXPECT_TRUE(radio.pausedAt());
    EXPECT_FALSE(platform.streamPlayer.isOpen);
    EXPECT_FALSE(onTheBus());

    radio.togglePlayback();
    EXPECT_TRUE(radio.buffering());
    EXPECT_TRUE(onTheBus());
    EXPECT_EQ(playerctl({"status"}), "Paused");  // buffering
    // Pausing closed the stream, so resuming opens it anew: once for play() and once for
    // togglePlayback().
    EXPECT_EQ(platform.streamPlayer.opened.size(), 2);
}

}  // namespace
