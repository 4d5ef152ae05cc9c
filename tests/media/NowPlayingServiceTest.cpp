#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "media/NowPlayingService.h"
#include "media/RadioService.h"
#include "platform/BoundedReply.h"
#include "platform/UserDefaults.h"
#include "support/EncodedImage.h"
#include "support/LoopbackHttpServer.h"
#include "support/NowPlayingFixtures.h"

namespace {

const RunningApplication kVlc{"VLC", "vlc", 10};
const RunningApplication kChromium{"Chromium", "chromium", 20};

// A started service over fake players, streams and applications.
struct Music {
    FakePlatform platform;
    NowPlayingService& service = NowPlayingService::shared();

    Music() {
        // Songs are never looked up on the internet: a closed port.
        service.setSearchEndpoint(QUrl("http://127.0.0.1:9/search"));
        service.start();
        settleNowPlaying();
    }
    // One more reading, as the 2 s timer gives.
    void tick(double seconds = 2.0) {
        platform.clock.advance(seconds);
        settleNowPlaying();
    }
    QString title() const { return service.track() ? service.track()->title : "(none)"; }
};

NowPlayingItem timed(const QString& title, double position, double duration) {
    NowPlayingItem item = playerItem(title, "Zespół", true);
    item.trackId = "/track/" + title;
    item.album = "Album";
    item.position = position;
    item.duration = duration;
    item.applicationId = "vlc";
    return item;
}

TEST(NowPlayingServiceTest, PublishesThePlayingPlayersItemAndKeepsItWhileOnlyTimePasses) {
    Music music;
    EXPECT_TRUE(music.platform.nowPlaying.watching);
    EXPECT_EQ(music.service.track(), std::nullopt);

    NowPlayingItem untitled = playerItem("", "", true, "org.mpris.MediaPlayer2.a");
    NowPlayingItem stopped = playerItem("Stare", "", false, "org.mpris.MediaPlayer2.b");
    stopped.status = "Stopped";
    NowPlayingItem paused = playerItem("Pauza", "", false, "org.mpris.MediaPlayer2.c");
    NowPlayingItem playing = timed("Gra", 30, 200);
    showPlayers(music.platform, {untitled, stopped, paused, playing});
    ASSERT_TRUE(music.service.track());
    const Track track = *music.service.track();
    EXPECT_EQ(track.title, "Gra");
    EXPECT_EQ(track.id, "/track/Gra");
    EXPECT_EQ(track.album, "Album");
    EXPECT_EQ(track.position, 30);
    EXPECT_EQ(track.duration, 200);
    EXPECT_EQ(track.bundleID, "vlc");
    EXPECT_EQ(track.source, Track::Source::system);
    EXPECT_EQ(track.fetchedAt, music.platform.clock.now());

    // A reading 1.1 s on finds it moved on with the clock: nothing new to
    // show. A seek is.
    QSignalSpy changes(&music.service, &NowPlayingService::trackChanged);
    music.platform.clock.advance(1.0);
    playing.position = 31.1;
    showPlayers(music.platform, {playing});
    EXPECT_EQ(changes.count(), 0);
    playing.position = 90;
    showPlayers(music.platform, {playing});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(music.service.track()->position, 90);

    // With nothing playing, the first paused item shows; then nothing.
    showPlayers(music.platform, {untitled, paused});
    EXPECT_EQ(music.title(), "Pauza");
    EXPECT_FALSE(music.service.track()->isPlaying);
    EXPECT_EQ(music.service.track()->id, "Pauza|") << "no track id: title and artist";
    showPlayers(music.platform, {});
    EXPECT_EQ(music.service.track(), std::nullopt);
}

TEST(NowPlayingServiceTest, RequestsDuringAReadingGiveExactlyOneMore) {
    Music music;
    const int before = music.platform.nowPlaying.readings;
    for (int i = 0; i < 21; ++i) music.service.poll(0);
    settleNowPlaying();
    EXPECT_EQ(music.platform.nowPlaying.readings - before, 2);

    // A change of the players asks 0.1 s later.
    music.platform.nowPlaying.set({});
    settleNowPlaying();
    EXPECT_EQ(music.platform.nowPlaying.readings - before, 2);
    music.tick(0.1);
    EXPECT_EQ(music.platform.nowPlaying.readings - before, 3);
}

TEST(NowPlayingServiceTest, ReadsEveryTwoSecondsOnlyWhileATrackPlays) {
    Music music;
    auto readingsOver = [&](double seconds) {
        const int before = music.platform.nowPlaying.readings;
        music.tick(seconds);
        return music.platform.nowPlaying.readings - before;
    };
    EXPECT_EQ(readingsOver(10), 0) << "nothing plays: the announcements suffice";
    // A playing track's position moves without an announcement.
    showPlayers(music.platform, {timed("Gra", 30, 200)});
    EXPECT_EQ(readingsOver(2), 1);
    EXPECT_EQ(readingsOver(2), 1);
    showPlayers(music.platform, {playerItem("Pauza", "", false)});
    EXPECT_EQ(readingsOver(10), 0);
    // So does the sound of an application that stopped, until its hold ends.
    music.platform.workspace.launch(kVlc);
    music.platform.nowPlaying.set({});
    music.platform.audioStreams.set({{11, {10}, ""}});
    music.tick(0.1);
    music.platform.audioStreams.set({});
    music.tick(0.1);
    EXPECT_EQ(music.title(), "VLC");
    EXPECT_FALSE(music.service.track()->isPlaying);
    EXPECT_EQ(readingsOver(2), 1);
}

TEST(NowPlayingServiceTest, AnApplicationMakingSoundShowsPausedForTenMinutesAfterwards) {
    Music music;
    music.platform.workspace.launch(kVlc);
    music.platform.audioStreams.set({{11, {10}, ""}});
    music.tick();
    ASSERT_TRUE(music.service.track());
    EXPECT_EQ(music.service.track()->title, "VLC");
    EXPECT_EQ(music.service.track()->artist, QString::fromUtf8("Odtwarza dźwięk"));
    EXPECT_EQ(music.service.track()->bundleID, "vlc");
    EXPECT_TRUE(music.service.track()->isPlaying);

    music.platform.audioStreams.set({});
    music.tick();
    ASSERT_TRUE(music.service.track());
    EXPECT_FALSE(music.service.track()->isPlaying);
    music.tick(590);
    EXPECT_TRUE(music.service.track()) << "still within 600 s";
    music.tick(10);
    EXPECT_EQ(music.service.track(), std::nullopt);

    // One that quits goes at once.
    music.platform.audioStreams.set({{11, {10}, ""}});
    music.tick();
    music.platform.audioStreams.set({});
    music.platform.workspace.terminate(kVlc);
    music.tick();
    EXPECT_EQ(music.service.track(), std::nullopt);
}

TEST(NowPlayingServiceTest, ABrowserTabOnAMediaSiteShowsAsItsTrack) {
    Music music;
    music.platform.workspace.launch(kVlc);
    music.platform.workspace.launch(kChromium);
    NowPlayingItem tab = playerItem("", "", true, "org.mpris.MediaPlayer2.chromium.instance2");
    tab.url = "https://www.youtube.com/watch?v=abc";
    tab.applicationId = "chromium";
    music.platform.nowPlaying.set({tab});  // untitled: not an item of its own
    music.platform.audioStreams.set({{11, {10}, ""}, {21, {20}, ""}});
    music.tick();
    ASSERT_TRUE(music.service.track());
    EXPECT_EQ(music.service.track()->artist, "YouTube");
    EXPECT_EQ(music.service.track()->bundleID, "chromium");

    // Its commands go to the tab's player.
    music.service.next();
    EXPECT_EQ(music.platform.nowPlaying.commands,
              QStringList{"org.mpris.MediaPlayer2.chromium.instance2:next"});
}

TEST(NowPlayingServiceTest, AFailedReadingKeepsTheLastTrackForThreeMoreReadings) {
    Music music;
    showPlayers(music.platform, {timed("Gra", 0, 0)});
    showPlayers(music.platform, {}, true);
    EXPECT_EQ(music.title(), "Gra");
    music.tick();
    EXPECT_EQ(music.title(), "Gra");
    music.tick();
    EXPECT_EQ(music.title(), "Gra");
    music.tick();
    EXPECT_EQ(music.service.track(), std::nullopt);
}

TEST(NowPlayingServiceTest, TheRadioGoesFirstUnlessPausedWhileAnotherPlays) {
    Music music;
    RadioService& radio = RadioService::shared();
    RadioStation station;
    station.id = "7";
    station.name = "Radio Jazz";
    station.url = "http://127.0.0.1:1/jazz";
    radio.play(station);
    music.platform.streamPlayer.report(StreamPlayer::TimeControl::playing);
    showPlayers(music.platform, {timed("Gra", 0, 0)});
    EXPECT_EQ(music.title(), "Radio Jazz");
    ASSERT_TRUE(music.service.artwork());
    EXPECT_EQ(music.service.artwork()->cacheKey(), RadioService::defaultArtwork().cacheKey());

    // Its commands go to the radio.
    music.service.playPause();
    EXPECT_FALSE(radio.isActive());
    EXPECT_TRUE(music.platform.nowPlaying.commands.isEmpty());
    settleNowPlaying();
    EXPECT_EQ(music.title(), "Gra") << "a paused radio gives way to a playing player";

    showPlayers(music.platform, {playerItem("Pauza", "", false)});
    EXPECT_EQ(music.title(), "Radio Jazz") << "paused against paused: the radio";
}

TEST(NowPlayingServiceTest, CommandsGoToThePlayerOfTheTrackAndAskAgainSoon) {
    Music music;
    music.service.playPause();
    EXPECT_TRUE(music.platform.nowPlaying.commands.isEmpty()) << "no track, no command";

    showPlayers(music.platform, {timed("Gra", 0, 0)});
    const int before = music.platform.nowPlaying.readings;
    music.service.playPause();
    music.tick(0.4);
    EXPECT_EQ(music.platform.nowPlaying.readings, before);
    music.tick(0.1);
    EXPECT_EQ(music.platform.nowPlaying.readings, before + 1);
    music.service.previous();
    EXPECT_EQ(music.platform.nowPlaying.commands,
              (QStringList{"org.mpris.MediaPlayer2.test:playPause",
                           "org.mpris.MediaPlayer2.test:previous"}));
}

// An application that plays without a media player of its own is controlled
// by the desktop's media keys; where they cannot be posted the buttons say why.
TEST(NowPlayingServiceTest, AnApplicationWithoutAPlayerGetsTheMediaKeys) {
    using Key = KeySender::MediaKey;
    Music music;
    music.platform.workspace.launch(kVlc);
    music.platform.audioStreams.set({{11, {10}, ""}});
    music.tick();
    ASSERT_EQ(music.title(), "VLC");
    EXPECT_EQ(music.service.transportUnavailableReason(), "");
    music.service.playPause();
    music.service.next();
    music.service.previous();
    settleNowPlaying();
    EXPECT_EQ(music.platform.keys.mediaKeysPosted,
              (QList<Key>{Key::playPause, Key::next, Key::previous}));
    EXPECT_TRUE(music.platform.nowPlaying.commands.isEmpty());

    music.platform.keys.mediaKeys = false;
    EXPECT_NE(music.service.transportUnavailableReason(), "");
    // A player of its own still takes the commands.
    music.platform.nowPlaying.set({timed("Gra", 0, 0)});
    music.tick(0.5);  // the reading the commands asked for
    ASSERT_EQ(music.title(), "Gra");
    EXPECT_EQ(music.service.transportUnavailableReason(), "");
}

// The media keys go to the window of the application that plays, brought to
// the front first, not to whichever window has the keyboard; where only the
// window of another program stands for the sound (a terminal that runs a
// player) nothing would reach the player and the buttons say so.
TEST(NowPlayingServiceTest, TheMediaKeysGoToTheWindowOfTheApplicationThatPlays) {
    using Key = KeySender::MediaKey;
    const RunningApplication terminal{"XTerm", "xterm", 30};
    struct Case {
        const char* what;
        RunningApplication app;
        PlayingStream stream;
        qint64 focused;  // 0: nothing reaches it
    };
    const Case cases[] = {
        {"its own process plays", kVlc, {10, {1}, "vlc"}, 10},
        {"a helper process that names nothing plays", kVlc, {11, {10, 1}, ""}, 10},
        {"a helper process that names it plays", kChromium, {21, {20, 1}, "chromium"}, 20},
        {"a player run in a terminal", terminal, {31, {30, 1}, "mpv"}, 0},
    };
    for (const Case& c : cases) {
        Music music;
        music.platform.workspace.launch(c.app);
        music.platform.audioStreams.set({c.stream});
        music.tick();
        ASSERT_EQ(music.title(), c.app.name) << c.what;
        music.service.playPause();
        music.service.next();
        settleNowPlaying();
        if (c.focused) {
            EXPECT_EQ(music.service.transportUnavailableReason(), "") << c.what;
            EXPECT_EQ(music.platform.keys.focusRequests, (QList<qint64>{c.focused, c.focused}))
                << c.what;
            EXPECT_EQ(music.platform.keys.mediaKeysPosted, (QList<Key>{Key::playPause, Key::next}))
                << c.what;
        } else {
            EXPECT_NE(music.service.transportUnavailableReason(), "") << c.what;
            EXPECT_TRUE(music.platform.keys.focusRequests.isEmpty()) << c.what;
            EXPECT_TRUE(music.platform.keys.mediaKeysPosted.isEmpty()) << c.what;
        }
    }

    // A window that does not come to the front gets no key, nor does the one
    // in front instead.
    Music music;
    music.platform.workspace.launch(kVlc);
    music.platform.audioStreams.set({{10, {1}, "vlc"}});
    music.tick();
    music.platform.keys.refuses = true;
    music.service.playPause();
    settleNowPlaying();
    EXPECT_EQ(music.platform.keys.focusRequests, QList<qint64>{10});
    EXPECT_TRUE(music.platform.keys.mediaKeysPosted.isEmpty());
}

TEST(NowPlayingServiceTest, HidingAnApplicationKeepsItOutFromNowOn) {
    Music music;
    music.platform.workspace.launch(kVlc);
    music.platform.audioStreams.set({{11, {10}, ""}});
    music.tick();
    ASSERT_EQ(music.title(), "VLC");

    music.service.hideCurrentApp();
    settleNowPlaying();
    EXPECT_EQ(music.platform.defaults.value("audio.ignored").toStringList(), QStringList{"vlc"});
    EXPECT_EQ(music.service.track(), std::nullopt) << "gone at once, not kept as paused";
}

// Artwork: the gathering runs on the queue while the test's HTTP server
// answers on this thread, so waits spin the event loop.
struct ArtworkCase : Music {
    LoopbackHttpServer server;

    void show(const NowPlayingItem& item) {
        platform.nowPlaying.set({item});
        platform.clock.advance(0.1);
    }
    // Steps the retry clock until the server saw `count` requests; in small
    // steps, so that no download under way reaches its time limit.
    bool waitForRequests(int count) {
        return QTest::qWaitFor([&] {
            platform.clock.advance(0.4);
            return server.requests.size() >= count;
        });
    }
};

TEST(NowPlayingServiceTest, ArtworkComesFromAPlayersAddressWithRetriesThenASearch) {
    ArtworkCase music;
    music.server.route("/cover.png", {200, encodedImage({8, 8}, "PNG", Qt::red), "image/png"});
    NowPlayingItem item = timed("Gra", 0, 0);
    item.artUrl = music.server.baseUrl().toString() + "/cover.png";
    music.show(item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.service.artwork().has_value(); }));
    EXPECT_EQ(music.service.artwork()->pixelColor(4, 4), QColor(Qt::red));

    // Not a picture: the song is looked up by artist and title.
    const QUrl search = music.server.baseUrl().resolved(QUrl("/search"));
    music.service.setSearchEndpoint(search);
    music.server.route("/broken", {200, "<html>nope</html>", "text/html"});
    music.server.route("/search",
                       {200, "{\"results\":[{\"artworkUrl100\":\"" +
                                 music.server.baseUrl().toEncoded() + "/art/100x100bb.jpg\"}]}"});
    music.server.route("/art/600x600bb.jpg",
                       {200, encodedImage({8, 8}, "PNG", Qt::blue), "image/png"});
    music.server.requests.clear();
    item = timed("Inna", 0, 0);
    item.artUrl = music.server.baseUrl().toString() + "/broken";
    music.show(item);
    ASSERT_TRUE(music.waitForRequests(3));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return music.service.artwork() && music.service.artwork()->pixelColor(4, 4) == Qt::blue;
    }));
    QStringList paths;
    for (const auto& r : music.server.requests) paths << r.url.path();
    EXPECT_EQ(paths, (QStringList{"/broken", "/search", "/art/600x600bb.jpg"}));
    const QUrlQuery query(music.server.requests[1].url);
    EXPECT_EQ(query.queryItemValue("term", QUrl::FullyDecoded), QString::fromUtf8("Zespół Inna"));
    EXPECT_EQ(query.queryItemValue("entity"), "song");
    EXPECT_EQ(query.queryItemValue("limit"), "1");
}

// What a server answered would come back the same at another try: only a
// connection that failed is tried three times before the search.
TEST(NowPlayingServiceTest, AnArtworkAddressIsTriedAgainOnlyAfterTheConnectionFailed) {
    using Response = LoopbackHttpServer::Response;
    struct Case {
        const char* name;
        Response response;
        int attempts;
    } cases[] = {
        {"not a picture", {200, "<html>nope</html>", "text/html"}, 1},
        {"an error status", {404, "missing", "text/html"}, 1},
        {"past the size cap",
         {200, QByteArray(ArtworkFetcher::kMaxBytes + 1, 'x'), "image/png"},
         1},
        {"too many redirects", {302, "", "text/html", false, "/hop1"}, 1},
        {"a dropped connection", {200, "0123456789", "image/png", false, {}, true}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtworkCase music;
        music.server.route("/cover", c.response);
        for (int hop = 1; hop <= BoundedReply::kMaxRedirects + 1; ++hop)
            music.server.route(QString("/hop%1").arg(hop),
                               {302, "", "text/html", false, "/hop" + QByteArray::number(hop + 1)});
        music.server.route("/search", {200, "{\"results\":[]}"});
        music.service.setSearchEndpoint(music.server.baseUrl().resolved(QUrl("/search")));
        NowPlayingItem item = timed("Gra", 0, 0);
        item.artUrl = music.server.baseUrl().toString() + "/cover";
        music.show(item);
        const auto count = [&](const QString& path) {
            return std::count_if(music.server.requests.begin(), music.server.requests.end(),
                                 [&](const auto& r) { return r.url.path() == path; });
        };
        // In steps small enough for a chain of redirects to end before the
        // time limit of its download.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                music.platform.clock.advance(0.05);
                return count("/search") > 0;
            },
            20000));
        EXPECT_EQ(count("/cover"), c.attempts);
        EXPECT_FALSE(music.service.artwork().has_value());
    }
}

// A player that names no artwork: the song is looked up at once, when the
// track says enough to find it.
TEST(NowPlayingServiceTest, ATrackWithoutAnArtworkAddressIsSearchedFor) {
    ArtworkCase music;
    music.service.setSearchEndpoint(music.server.baseUrl().resolved(QUrl("/search")));
    music.server.route("/search",
                       {200, "{\"results\":[{\"artworkUrl100\":\"" +
                                 music.server.baseUrl().toEncoded() + "/art/100x100bb.jpg\"}]}"});
    music.server.route("/art/600x600bb.jpg",
                       {200, encodedImage({8, 8}, "PNG", Qt::green), "image/png"});
    music.show(timed("Gra", 0, 0));  // title, artist and album, no address
    ASSERT_TRUE(QTest::qWaitFor([&] { return music.service.artwork().has_value(); }));
    EXPECT_EQ(music.service.artwork()->pixelColor(4, 4), QColor(Qt::green));
    QStringList paths;
    for (const auto& r : music.server.requests) paths << r.url.path();
    EXPECT_EQ(paths, (QStringList{"/search", "/art/600x600bb.jpg"}));

    // Without an album nothing is looked up.
    music.server.requests.clear();
    NowPlayingItem bare = timed("Inna", 0, 0);
    bare.album.clear();
    music.show(bare);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !music.service.artwork().has_value(); }));
    music.platform.clock.advance(3);
    QTest::qWait(50);
    EXPECT_TRUE(music.server.requests.isEmpty());
}

struct ArtworkFailure {
    const char* what;
    LoopbackHttpServer::Response response;
    const char* search;  // the search's answer; nullptr: no album, so no search

    friend void PrintTo(const ArtworkFailure& f, std::ostream* os) { *os << f.what; }
};

class ArtworkFailureTest : public testing::TestWithParam<ArtworkFailure> {};

TEST_P(ArtworkFailureTest, EndsWithNoArtwork) {
    const ArtworkFailure& c = GetParam();
    ArtworkCase music;
    music.service.setArtwork(QImage(2, 2, QImage::Format_RGB32));
    music.service.setSearchEndpoint(music.server.baseUrl().resolved(QUrl("/search")));
    music.server.route("/art", c.response);
    if (c.search) music.server.route("/search", {200, c.search});
    NowPlayingItem item = timed("Gra", 0, 0);
    if (!c.search) item.album.clear();
    item.artUrl = music.server.baseUrl().toString() + "/art";
    music.show(item);
    // Once, as what the server answered would not change.
    EXPECT_TRUE(music.waitForRequests(c.search ? 2 : 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !music.service.artwork().has_value(); }));
    music.platform.clock.advance(3);
    QTest::qWait(50);
    EXPECT_EQ(music.server.requests.size(), c.search ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    NowPlayingServiceTest, ArtworkFailureTest,
    testing::Values(ArtworkFailure{"NotAPicture", {200, "text", "text/plain"}, nullptr},
                    ArtworkFailure{"ErrorPageThenNoResults",
                                   {404, "missing", "text/plain"},
                                   "{\"results\":[]}"},
                    ArtworkFailure{"NoResultsKey", {200, "x", "text/plain"}, "{\"nothing\":1}"},
                    ArtworkFailure{"ResultWithoutArtwork",
                                   {200, "x", "text/plain"},
                                   "{\"results\":[{\"a\":1}]}"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(NowPlayingServiceTest, LocalArtworkIsReadOnlyFromRegularFiles) {
    Music music;
    const QString cover = music.platform.root.filePath("cover.png");
    QFile file(cover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodedImage({8, 8}, "PNG", Qt::red));
    file.close();
    NowPlayingItem item = timed("Gra", 0, 0);
    item.artUrl = QUrl::fromLocalFile(cover).toString();
    showPlayers(music.platform, {item});
    ASSERT_TRUE(music.service.artwork());

    // A pipe would hang the queue: it gives no artwork, and the reading ends.
    const QString fifo = music.platform.root.filePath("cover.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    item.artUrl = QUrl::fromLocalFile(fifo).toString();
    item.title = "Inna";
    item.album.clear();
    showPlayers(music.platform, {item});
    EXPECT_EQ(music.title(), "Inna");
    for (int i = 0; i < 3; ++i) music.tick(0.8);
    EXPECT_EQ(music.service.artwork(), std::nullopt);
}

}  // namespace
