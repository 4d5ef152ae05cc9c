/*
 * Drives the shared RadioService through fakes for the player, clock, defaults, message bus and
 * system media centre, with a loopback HTTP server as station directory. A Radio object sets this
 * up for each case. Requests are answered through this thread's event loop, while parsing, picture
 * decoding and file writing run on the service's queue, so a test has to spin the one and drain
 * the other before it looks at results. Delays of the service itself pass by advancing the fake
 * clock.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <future>

#include "core/AppVersion.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "media/RadioService.h"
#include "platform/Paths.h"
#include "support/EncodedImage.h"
#include "support/LoopbackHttpServer.h"

namespace {

using Source = RadioService::Source;
using TimeControl = StreamPlayer::TimeControl;
using Command = NowPlayingCenter::Command;
using Status = NowPlayingCenter::CommandStatus;

// Everything but the favicon follows from the id, so two calls with the same id give equal
// stations and tests can compare whole objects. The address points at port 1 of this machine, and
// the fake player just records it.
RadioStation station(const QString& id, const QString& favicon = {}) {
    RadioStation s;
    s.id = id;
    s.name = "Radio " + id;
    s.url = "http://127.0.0.1:1/" + id;
    s.favicon = favicon;
    return s;
}

// Each name serves as id, name and end of the address, so a station listed as Jazz also has the id
// Jazz. The names go in unescaped and must not contain quotes or backslashes. A body longer than
// the opening bracket means an entry came before, hence the comma; an empty list gives [].
QByteArray directoryAnswer(const QStringList& names) {
    QByteArray body = "[";
    for (const QString& name : names)
        body += QByteArray(body.size() > 1 ? "," : "") + R"({"stationuuid":")" + name.toUtf8() +
                R"(","name":")" + name.toUtf8() + R"(","url":"http://s/)" + name.toUtf8() + R"("})";
    return body + "]";
}

// The radio on fakes, with the station directory on a loopback server.
struct Radio {
    Radio() {
        // Runs once the platform and the server below exist: the setting needs the fake defaults
        // to land in, and the server's address is known only after it has started.
        Settings::radioDirectory.set(directory.baseUrl().toString() + "/json/");
        directory.route("/json/stations/search", {200, directoryAnswer({"Jazz", "Rock"})});
    }
    RadioService& service() { return RadioService::shared(); }
    // Waits for the request in flight to be answered.
    void answered() {
        // With nothing in flight the signal would not come and the wait would run its full 5 s, so
        // this returns at once. Callers can therefore use it after a step that may or may not have
        // asked the directory.
        if (!service().loading()) return;
        QSignalSpy done(&service(), &RadioService::loadingChanged);
        // A fatal assertion in a helper ends the helper, not the test that called it; the test
        // goes on, already marked as failed.
        ASSERT_TRUE(done.wait(5000));
    }
    QList<QString> names() const {
        QList<QString> list;
        for (const RadioStation& s : RadioService::shared().results()) list << s.name;
        return list;
    }
    QUrlQuery lastQuery() const { return QUrlQuery(directory.requests.last().url); }
    // The broadcasts posted so far: the state is published on the main
    // thread, the picture written on the radio's queue, then it is posted.
    QList<QVariantMap> broadcasts() {
        QCoreApplication::processEvents();
        service().queue().drain();
        QCoreApplication::processEvents();
        // The fake keeps all posts since it was made, so a later call returns the earlier
        // broadcasts again. Tests look at the last one or compare counts.
        QList<QVariantMap> found;
        for (const auto& post : platform.distributed.posts)
            if (post.name == RadioService::kBroadcast) found << post.userInfo;
        return found;
    }
    // Opening a stream leaves the service buffering; it counts as playing once the player reports
    // so. Tests that care about the state in between call play alone.
    void playing(const RadioStation& s) {
        service().play(s);
        platform.streamPlayer.report(TimeControl::playing);
    }

    // Declared before the server, so the fakes are in place first and are torn down last, after
    // the server has gone.
    FakePlatform platform;
    LoopbackHttpServer directory;
};

TEST(RadioServiceTest, ACountryStoredInSmallLettersListsItsStations) {
    Radio radio;
    // Written straight to the defaults, past setCountry, which would have put it in capitals
    // before storing it. The service has to correct the value on reading.
    radio.platform.defaults.setValue("radio.country", "pl");
    RadioService& service = radio.service();
    EXPECT_EQ(service.country(), "PL");
    service.selectSource(Source::popular);
    radio.answered();
    EXPECT_EQ(radio.lastQuery().queryItemValue("countrycode"), "PL");
    EXPECT_FALSE(service.failed());
}

TEST(RadioServiceTest, PopularListAsksTheDirectoryForTheCountry) {
    Radio radio;
    RadioService& service = radio.service();
    ASSERT_EQ(service.source(), Source::popular) << "no favourites stored";
    service.setCountry("SE");
    EXPECT_TRUE(service.loading());
    radio.answered();
    EXPECT_EQ(radio.names(), (QList<QString>{"Jazz", "Rock"}));
    EXPECT_FALSE(service.failed());
    const auto& request = radio.directory.requests.last();
    EXPECT_EQ(request.url.path(), "/json/stations/search");
    EXPECT_EQ(request.url.query(),
              "countrycode=SE&order=clickcount&reverse=true&hidebroken=true&limit=40");
    EXPECT_EQ(request.headers.value("user-agent"), "Brimlet/" + appShortVersion().toUtf8());
    EXPECT_EQ(Settings::radioCountry.stored(), "SE");

    // A code in small letters is the country's code all the same.
    service.setCountry(" pl");
    EXPECT_EQ(service.country(), "PL");
    EXPECT_EQ(Settings::radioCountry.stored(), "PL");
    radio.answered();
    EXPECT_EQ(radio.lastQuery().queryItemValue("countrycode"), "PL");
    EXPECT_EQ(radio.names(), (QList<QString>{"Jazz", "Rock"}));

    // Anything else makes no request and lists no stations, without
    // blaming the network.
    for (const QString bad : {"P&L", "PLX", ""}) {
        // A failed request for a valid country first raises the flag, so that the bad code has
        // something to clear; with the flag down from the start the check below would pass without
        // proof. SE differs from the country left by the round before, so it is a real change each
        // time.
        radio.directory.route("/json/stations/search", {500, "[]"});
        service.setCountry("SE");
        radio.answered();
        ASSERT_TRUE(service.failed()) << "a failure before";
        const qsizetype sent = radio.directory.requests.size();
        service.setCountry(bad);
        EXPECT_FALSE(service.loading()) << bad.toStdString();
        EXPECT_FALSE(service.failed()) << bad.toStdString();
        EXPECT_TRUE(service.results().isEmpty());
        EXPECT_EQ(radio.directory.requests.size(), sent);
    }

    // Shown favourites: the country is only stored.
    service.selectSource(Source::favorites);
    service.setCountry("DE");
    EXPECT_FALSE(service.loading());
    EXPECT_EQ(Settings::radioCountry.stored(), "DE");
}

TEST(RadioServiceTest, FailedAnswersEmptyTheListAndRaiseTheFlag) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Response response;
        bool failed;
        qsizetype count;
    };
    const Case cases[] = {
        {"server error", {500, "[]"}, true, 0},
        {"not json", {200, "<html>", "text/html"}, true, 0},
        {"an error object", {200, R"({"error":"x"})"}, true, 0},
        {"no stations", {200, "[]"}, false, 0},
    };
    for (const Case& c : cases) {
        Radio radio;
        // A good answer first fills the list with two stations, so that the empty list afterwards
        // is the work of the answer under test. An empty array is a valid answer: it empties the
        // list like the broken ones but leaves the flag down.
        radio.service().loadPopular();
        radio.answered();
        ASSERT_EQ(radio.service().results().size(), 2);
        radio.directory.route("/json/stations/search", c.response);
        radio.service().loadPopular();
        radio.answered();
        EXPECT_EQ(radio.service().failed(), c.failed) << c.name;
        EXPECT_EQ(radio.service().results().size(), c.count) << c.name;
        radio.service().selectSource(Source::favorites);
        EXPECT_FALSE(radio.service().failed()) << "the favourites clear the failure";
    }
}

TEST(RadioServiceTest, TypingSearchesOncePerPauseWithTheNameEncoded) {
    Radio radio;
    RadioService& service = radio.service();
    const qsizetype before = radio.directory.requests.size();
    QString typed;
    for (const QString letter : {"A", "C", "&", "D", "C", "+"}) {
        typed += letter;
        service.setQuery(typed);
        service.search(false);
        // Each letter comes 0.4 s after the last, just short of the pause that starts a search,
        // and restarts the wait. Six letters thus take 2.4 s without a request, and 0.05 s more,
        // 0.45 s after the last letter, sets it off.
        radio.platform.clock.advance(0.4);
    }
    EXPECT_FALSE(service.loading());
    radio.platform.clock.advance(0.05);
    EXPECT_TRUE(service.loading());
    radio.answered();
    ASSERT_EQ(radio.directory.requests.size(), before + 1) << "one request for the whole word";
    // The name holds the two characters that would break a query: a bare & would end the name
    // after AC, and a bare + may be read as a space. They have to arrive as %26 and %2B.
    EXPECT_EQ(radio.directory.requests.last().url.query(QUrl::FullyEncoded),
              "name=AC%26DC%2B&order=clickcount&reverse=true&hidebroken=true&limit=40");

    // Spaces only: the results go at once, without a request.
    service.setQuery("   ");
    service.search(false);
    EXPECT_TRUE(service.results().isEmpty());
    // A full second is well past the typing pause, so a search still waiting from before would
    // show up as another request.
    radio.platform.clock.advance(1);
    EXPECT_EQ(radio.directory.requests.size(), before + 1);

    // Selecting the search with an empty query asks nothing either.
    service.setQuery("");
    service.selectSource(Source::search);
    EXPECT_TRUE(service.results().isEmpty());
    EXPECT_EQ(radio.directory.requests.size(), before + 1);
}

TEST(RadioServiceTest, ASearchClearedWhileAskingBringsNoOldResultsBack) {
    Radio radio;
    RadioService& service = radio.service();
    QSignalSpy results(&service, &RadioService::resultsChanged);
    service.setQuery("jazz");
    service.selectSource(Source::search);
    // Advancing by nothing runs what is already due: choosing the search as source asks without
    // the typing pause.
    radio.platform.clock.advance(0);
    ASSERT_TRUE(service.loading());
    service.setQuery("");
    service.search(false);
    // Clearing the query ends the request at once rather than when its answer arrives; a busy sign
    // left standing would belong to a search that no longer exists.
    EXPECT_FALSE(service.loading());

    // A later request's answer comes after the cancelled one would have.
    radio.directory.route("/json/stations/search", {200, directoryAnswer({"Later"})});
    service.selectSource(Source::popular);
    radio.answered();
    EXPECT_EQ(radio.names(), (QList<QString>{"Later"}));
    // Clearing a list that was already empty announces nothing, so a second signal would mean that
    // the cancelled answer got through.
    EXPECT_EQ(results.size(), 1) << "only the later answer changed the list";
}

TEST(RadioServiceTest, FavouritesToggleByIdAndSurviveARestart) {
    {
        // This radio lives in its own block because both radios reach the same shared service; its
        // fakes must be gone before the next set is installed.
        Radio radio;
        RadioService& service = radio.service();
        service.toggleFavorite(station("1"));
        service.toggleFavorite(station("2"));
        // Same id, other name: the station still counts as the favourite, and toggling it removes
        // the stored one instead of adding a second. Of stations 1 and 2 only 2 is left, in memory
        // and in the settings.
        RadioStation renamed = station("1");
        renamed.name = "Renamed";
        EXPECT_TRUE(service.isFavorite(renamed));
        service.toggleFavorite(renamed);
        ASSERT_EQ(service.favorites().size(), 1);
        EXPECT_EQ(service.favorites().first().id, "2");
        EXPECT_EQ(RadioStation::decodeList(Settings::radioFavorites.value()),
                  QList<RadioStation>{station("2")});
    }
    Radio radio;
    // The lists are stored before the test first asks for the service, as they would be found at a
    // start. Having favourites also makes them the source shown, where an empty store gives the
    // popular list.
    Settings::radioFavorites.set(RadioStation::encodeList({station("2"), station("3")}));
    Settings::radioLast.set(RadioStation::encode(station("3")));
    EXPECT_EQ(radio.service().favorites().size(), 2);
    EXPECT_EQ(radio.service().source(), Source::favorites);
    EXPECT_EQ(radio.service().current(), station("3"));
    EXPECT_FALSE(radio.service().isActive()) << "the last station is shown, not played";
}

TEST(RadioServiceTest, StoredValuesThatDoNotDecodeAreLeftOutAndStay) {
    Radio radio;
    // Taking out one key is enough to make a station undecodable. It is stored second, beside a
    // good one, to show that decoding goes entry by entry and does not give up the whole list.
    QJsonObject noCodec = station("1").toJson();
    noCodec.remove("codec");
    const QByteArray stored = "[" + RadioStation::encode(station("2")) + "," +
                              QJsonDocument(noCodec).toJson(QJsonDocument::Compact) + "]";
    Settings::radioFavorites.set(stored);
    Settings::radioLast.set("{}");
    // Text that is no number falls back to the default volume, 0.8.
    radio.platform.defaults.setValue("radio.volume", "loud");
    RadioService& service = radio.service();
    EXPECT_EQ(service.favorites(), QList<RadioStation>{station("2")})
        << "a damaged favourite costs only itself";
    EXPECT_FALSE(service.current());
    EXPECT_FLOAT_EQ(service.volume(), 0.8f);
    EXPECT_EQ(Settings::radioFavorites.value(), stored) << "kept until the next save";
}

TEST(RadioServiceTest, PlayingOpensTheStreamAndFollowsThePlayer) {
    Radio radio;
    RadioService& service = radio.service();
    FakeStreamPlayer& player = radio.platform.streamPlayer;
    // Set while no stream is open, so the value has to be remembered and given to the player when
    // play opens one.
    service.setVolume(0.5f);

    // One address with another scheme, one with none and one naming a local file: each is refused
    // before it becomes the current station, and the player is not asked to open it.
    for (const QString url : {"ftp://s/jazz", "not an address", "file:///etc/passwd"}) {
        RadioStation bad = station("bad");
        bad.url = url;
        service.play(bad);
        EXPECT_FALSE(service.current()) << url.toStdString();
    }
    EXPECT_TRUE(player.opened.isEmpty());

    service.play(station("1"));
    EXPECT_EQ(player.opened, QList<QUrl>{QUrl("http://127.0.0.1:1/1")});
    EXPECT_FLOAT_EQ(player.volume, 0.5f);
    EXPECT_TRUE(service.buffering());
    EXPECT_EQ(RadioStation::decode(Settings::radioLast.value()), station("1"));
    EXPECT_EQ(service.artwork()->cacheKey(), RadioService::defaultArtwork().cacheKey());

    player.report(TimeControl::playing);
    EXPECT_TRUE(service.playing());
    EXPECT_FALSE(service.buffering());
    player.report(TimeControl::waiting);
    EXPECT_TRUE(service.buffering()) << "a stall";
    EXPECT_FALSE(service.playing());

    service.setVolume(0.25f);
    EXPECT_FLOAT_EQ(player.volume, 0.25f);
    // 0.25 is exact both as float and as double, so the stored value can be compared without a
    // tolerance.
    EXPECT_EQ(Settings::radioVolume.stored(), 0.25);

    // A broken stream: the failure text, the station stays for a retry.
    player.fail();
    EXPECT_EQ(service.nowPlaying(), RadioService::kFailureText);
    EXPECT_FALSE(service.isActive());
    EXPECT_EQ(service.current(), station("1"));
    // After a failure the toggle opens the stream anew, which is the second entry in the list, and
    // the failure text goes with it.
    service.togglePlayback();
    EXPECT_EQ(player.opened.size(), 2);
    EXPECT_EQ(service.nowPlaying(), "");
}

TEST(RadioServiceTest, StreamTitleIsTheFirstTitleItemTrimmedAndWhole) {
    using Item = TimedMetadataItem;
    struct Case {
        const char* name;
        QList<TimedMetadataGroup> groups;
        QString expected;
    };
    const Item title{"title", "", "Title First"};
    const Item icy{"", "icy/StreamTitle", "  Artysta - Piosenka\n"};
    // An item qualifies by the key title or the identifier icy/StreamTitle, and needs text that is
    // not blank. Neither kind outranks the other: with icy first the result is its text, with
    // title first the other. The organization item has text but does not qualify, so the title
    // stays.
    const Case cases[] = {
        {"icy title, any case, trimmed",
         {{Item{"", "ICY/STREAMTITLE", " Wiadomości\n"}}},
         "Wiadomości"},
        {"blank and untitled items change nothing",
         {{Item{"title", "", "  \n"}, Item{"", "gst/organization", "Jazz FM"}},
          {Item{"", "icy/StreamTitle", std::nullopt}}},
         "before"},
        {"the first qualifying item wins, across groups",
         {{Item{"", "x", "a"}}, {icy, title}},
         "Artysta - Piosenka"},
        {"the title key", {{title, icy}}, "Title First"},
        {"no items", {}, "before"},
    };
    for (const Case& c : cases) {
        Radio radio;
        radio.playing(station("1"));
        // Gives the station a known title, so that groups which must change nothing can be told
        // from groups that clear it.
        radio.service().applyTimedMetadata({{Item{"title", "", "before"}}});
        radio.service().applyTimedMetadata(c.groups);
        EXPECT_EQ(radio.service().nowPlaying(), c.expected) << c.name;
    }
}

TEST(RadioServiceTest, SteppingWalksTheFavouritesElseTheResults) {
    struct Case {
        const char* name;
        QStringList favorites, results;
        QString current;  // "" for none
        int offset;
        QString plays;  // "" for nothing
    };
    // The expected stations fit a plain index with wrap-around in which a station outside the list
    // counts as -1. Of three favourites, next gives 0, which is a, and previous gives -2, which
    // wraps to 1, which is b. With a single favourite each step lands on 0.
    const Case cases[] = {
        {"next of the second", {"a", "b", "c"}, {}, "b", 1, "c"},
        {"next of the last wraps", {"a", "b", "c"}, {}, "c", 1, "a"},
        {"next of a stranger: the first", {"a", "b", "c"}, {}, "x", 1, "a"},
        {"previous of a stranger: the last but one", {"a", "b", "c"}, {}, "x", -1, "b"},
        {"a single favourite", {"a"}, {}, "x", -1, "a"},
        {"results without favourites", {}, {"Jazz", "Rock"}, "Jazz", 1, "Rock"},
        {"nothing to step through", {}, {}, "x", 1, ""},
    };
    for (const Case& c : cases) {
        Radio radio;
        RadioService& service = radio.service();
        if (!c.results.isEmpty()) {
            service.loadPopular();
            radio.answered();
        } else {
            // Cases without results get an empty directory, so that no Jazz or Rock can come in as
            // something to step through.
            radio.directory.route("/json/stations/search", {200, "[]"});
        }
        for (const QString& id : c.favorites) service.toggleFavorite(station(id));
        if (!c.current.isEmpty())
            service.play(c.results.isEmpty() ? station(c.current) : service.results().first());
        // Counted after the current station was opened, so that a further entry can come only from
        // the step.
        const qsizetype opened = radio.platform.streamPlayer.opened.size();
        service.step(c.offset);
        if (c.plays.isEmpty()) {
            EXPECT_EQ(radio.platform.streamPlayer.opened.size(), opened) << c.name;
        } else {
            ASSERT_TRUE(service.current()) << c.name;
            EXPECT_EQ(service.current()->id, c.plays) << c.name;
        }
    }
}

TEST(RadioServiceTest, TheTrackLastsHalfAnHourAfterAPause) {
    Radio radio;
    RadioService& service = radio.service();
    EXPECT_FALSE(service.nowPlayingTrack());
    radio.playing(station("7"));
    std::optional<Track> track = service.nowPlayingTrack();
    ASSERT_TRUE(track);
    // The id is built from the station, not from the song. Until the stream names a song, the
    // station's name is the title and the artist is just Radio; afterwards the song takes the
    // title and the station moves to the artist.
    EXPECT_EQ(track->id, "radio-7");
    EXPECT_EQ(track->title, "Radio 7");
    EXPECT_EQ(track->artist, "Radio");
    EXPECT_TRUE(track->isPlaying);
    service.setNowPlaying("Artysta - Piosenka");
    track = service.nowPlayingTrack();
    EXPECT_EQ(track->title, "Artysta - Piosenka");
    EXPECT_EQ(track->artist, "Radio 7");

    service.pause();
    EXPECT_FALSE(radio.platform.streamPlayer.isOpen);
    // The limit is 1800 s and does not include its end: at 1799 s the track still shows as paused,
    // at 1800 s it is gone.
    radio.platform.clock.advance(1799);
    ASSERT_TRUE(service.nowPlayingTrack());
    EXPECT_FALSE(service.nowPlayingTrack()->isPlaying);
    radio.platform.clock.advance(1);
    EXPECT_FALSE(service.nowPlayingTrack());

    // A question from the dock is answered even with nothing to show. The answer then leaves out
    // title, artist and id altogether instead of sending them empty.
    radio.platform.distributed.deliverFrom(RadioService::kDockBusName, RadioService::kAsk);
    const QVariantMap answer = radio.broadcasts().last();
    EXPECT_EQ(answer.value("active"), false);
    EXPECT_FALSE(answer.contains("title") || answer.contains("artist") || answer.contains("id"));
}

TEST(RadioServiceTest, BroadcastsFollowChangesWithTheStationPicture) {
    Radio radio;
    RadioService& service = radio.service();
    radio.playing(station("7"));
    service.setNowPlaying("Piosenka");
    const QVariantMap last = radio.broadcasts().last();
    EXPECT_EQ(last.value("active"), true);
    EXPECT_EQ(last.value("playing"), true);
    EXPECT_EQ(last.value("title"), "Piosenka");
    EXPECT_EQ(last.value("artist"), "Radio 7");
    EXPECT_EQ(last.value("id"), "radio-7");
    const QString art = radio.platform.paths.cachesDir() + "/radio-art.png";
    EXPECT_EQ(last.value("art"), art);
    QImage written(art);
    // The station has no favicon, so the file holds the default picture of 256 by 256.
    EXPECT_EQ(written.size(), QSize(256, 256));

    // Nothing new, nothing posted.
    const qsizetype count = radio.broadcasts().size();
    service.setNowPlaying("Piosenka");
    EXPECT_EQ(radio.broadcasts().size(), count);
}

// The picture file is encoded and synced, and the directory's answer parsed,
// on the radio's queue: while a slow disk holds that queue the main thread
// goes on, and both are done once it is free.
TEST(RadioServiceTest, ThePictureFileAndTheDirectorysAnswerWaitForTheQueue) {
    Radio radio;
    RadioService& service = radio.service();
    const QString art = radio.platform.paths.cachesDir() + "/radio-art.png";
    std::promise<void> diskFree;
    // Holds the queue until the promise is kept. Until then nothing may drain the queue from this
    // thread, or the test would wait for itself. Should an assertion end the test early, the
    // promise is destroyed before the radio, which also releases the waiting task.
    service.queue().async([free = diskFree.get_future().share()] { free.wait(); });

    radio.playing(station("7"));
    service.setNowPlaying("Piosenka");
    service.setCountry("SE");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.directory.requests.isEmpty(); }));
    QTest::qWait(200);  // the answer is in; its parsing waits
    EXPECT_FALSE(QFile::exists(art));
    EXPECT_TRUE(service.loading());
    // Reads the posts directly: broadcasts() drains the queue, which is still held here, and would
    // not return.
    for (const auto& post : radio.platform.distributed.posts)
        EXPECT_NE(post.name, RadioService::kBroadcast);

    // From here on the queue runs again, and the helpers that wait for it may be used.
    diskFree.set_value();
    radio.answered();
    EXPECT_EQ(radio.names(), (QList<QString>{"Jazz", "Rock"}));
    ASSERT_FALSE(radio.broadcasts().isEmpty());
    EXPECT_EQ(radio.broadcasts().last().value("art"), art);
    EXPECT_TRUE(QFile::exists(art));
}

TEST(RadioServiceTest, DockCommandsCountOnlyFromTheDock) {
    const QString sibling = RadioService::kDockBusName;
    {
        Radio radio;
        radio.platform.distributed.deliverFrom(sibling, RadioService::kCommand,
                                               {{"cmd", "playpause"}});
        EXPECT_FALSE(radio.service().current()) << "nothing ever played, nothing stored";
    }
    Radio again;
    Settings::radioLast.set(RadioStation::encode(station("3")));
    // Neither a sender with another bus name nor a post without a named sender may start the
    // station, although a stored one is ready to play.
    again.platform.distributed.deliverFrom(":1.99", RadioService::kCommand, {{"cmd", "playpause"}});
    again.platform.distributed.deliver(RadioService::kCommand, {{"cmd", "playpause"}});
    EXPECT_FALSE(again.service().isActive()) << "another process posted it";
    // From the right sender, but with a number, an unknown word or no value at all as the command:
    // none of these may be taken for playpause.
    for (const QVariant& junk : {QVariant(1), QVariant("stop"), QVariant()})
        again.platform.distributed.deliverFrom(sibling, RadioService::kCommand, {{"cmd", junk}});
    EXPECT_FALSE(again.service().isActive());
    again.platform.distributed.deliverFrom(sibling, RadioService::kCommand, {{"cmd", "playpause"}});
    EXPECT_TRUE(again.service().buffering()) << "the stored station starts";
    // The stream is still buffering, yet the second command pauses it rather than starting it
    // again, and the moment of the pause is recorded.
    again.platform.distributed.deliverFrom(sibling, RadioService::kCommand, {{"cmd", "playpause"}});
    EXPECT_FALSE(again.service().isActive());
    EXPECT_TRUE(again.service().pausedAt());
}

TEST(RadioServiceTest, SystemCommandsAnswerAsTheRadioStands) {
    Radio radio;
    RadioService& service = radio.service();
    FakeNowPlayingCenter& system = radio.platform.nowPlayingCenter;
    // With no station the toggle reports that there is nothing to act on, whereas pause and next
    // simply fail; the system gets a different status for each.
    EXPECT_EQ(system.send(Command::togglePlayPause), Status::noActionableNowPlayingItem);
    EXPECT_EQ(system.send(Command::pause), Status::commandFailed);
    EXPECT_EQ(system.send(Command::nextTrack), Status::commandFailed);

    service.toggleFavorite(station("1"));
    service.toggleFavorite(station("2"));
    radio.playing(station("1"));
    ASSERT_TRUE(system.info);
    EXPECT_EQ(system.info->title, "Radio 1");
    // Without a song the system shows the station's name in both fields, unlike the service's own
    // track, whose artist is then Radio.
    EXPECT_EQ(system.info->artist, "Radio 1");
    EXPECT_TRUE(system.info->isLiveStream);
    EXPECT_EQ(system.info->playbackRate, 1.0);
    EXPECT_EQ(system.state, NowPlayingCenter::PlaybackState::playing);
    service.applyTimedMetadata({{TimedMetadataItem{"title", "", "Piosenka"}}});
    EXPECT_EQ(system.info->title, "Piosenka");

    EXPECT_EQ(system.send(Command::play), Status::commandFailed) << "already playing";
    EXPECT_EQ(system.send(Command::nextTrack), Status::success);
    EXPECT_EQ(service.current()->id, "2");
    EXPECT_EQ(system.send(Command::pause), Status::success);
    // A pause takes the entry away and reports stopped, not paused. That is why the toggle finds
    // nothing to act on right after it, while play still restarts the current station.
    EXPECT_FALSE(system.info);
    EXPECT_EQ(system.state, NowPlayingCenter::PlaybackState::stopped);
    EXPECT_EQ(system.send(Command::togglePlayPause), Status::noActionableNowPlayingItem);
    EXPECT_EQ(system.send(Command::play), Status::success);
    EXPECT_TRUE(service.buffering());
}

TEST(RadioServiceTest, FaviconsReplaceTheDefaultPictureOnlyWhenLargeAndCurrent) {
    Radio radio;
    RadioService& service = radio.service();
    const QString base = radio.directory.baseUrl().toString();
    radio.directory.route("/small.png", {200, encodedImage({64, 64}, "PNG"), "image/png"});
    radio.directory.route("/large.png", {200, encodedImage({128, 128}, "PNG"), "image/png"});
    // The picture downloads on this thread, then is decoded on the queue.
    const auto settle = [&](qsizetype requests) {
        // The server counts requests over the whole test, so the argument is the total so far, not
        // the number since the last call.
        ASSERT_TRUE(QTest::qWaitFor([&] { return radio.directory.requests.size() >= requests; }));
        QTest::qWait(300);  // the answer comes in
        service.queue().drain();
        QCoreApplication::processEvents();
    };

    service.play(station("small", base + "/small.png"));
    settle(1);
    EXPECT_EQ(service.artwork()->size(), QSize(256, 256)) << "64 pixels keep the default";

    service.play(station("large", base + "/large.png"));
    // Repeats the drain on each round, because the picture reaches the queue only after the event
    // loop has delivered the download.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        service.queue().drain();
        return service.artwork()->size() == QSize(128, 128);
    }));

    // A picture that arrives for a station no longer playing is dropped.
    service.play(station("late", base + "/large.png"));
    // Follows at once, with no turn of the event loop in between, so the picture of the station
    // before cannot have arrived yet. A data address causes no request: the third one awaited
    // below is that earlier picture. Its 128 pixels would show if it were taken, as the default
    // has 256.
    service.play(station("plain", "data:image/png;base64,AAAA"));
    settle(3);
    EXPECT_EQ(service.artwork()->size(), QSize(256, 256));
}

}  // namespace
