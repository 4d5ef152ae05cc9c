/*
 * Checks the music widget from its view model up to the QML view. Tests put a track and artwork
 * into the shared now-playing service, or feed players through the fake platform, and then read
 * what the model or view derives: layout, times, progress, badge and buttons. The stored cover
 * setting chooses between two layouts once there is a track with artwork. Progress is computed
 * from the track's fetch time and the fake clock, so advancing that clock moves it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <cmath>

#include "platform/UserDefaults.h"
#include "support/NowPlayingFixtures.h"
#include "support/ViewHarness.h"
#include "views/MusicViewModel.h"

namespace {

QImage cover() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Makes a track whose position was read secondsAgo before now. While it plays, the model has to
// add the time since then, so position 10 read 3 seconds ago means 13.
Track timedTrack(double position, double duration, bool playing, double secondsAgo,
                 const QDateTime& now) {
    Track t = makeTrack("Utwór", "Zespół", playing);
    t.position = position;
    t.duration = duration;
    t.fetchedAt = now.addMSecs(qint64(-secondsAgo * 1000));
    return t;
}

// Seconds are cut, not rounded, so 59.999 stays 0:59. Minutes run past 60 without an hours part:
// 3725 seconds are 62 * 60 + 5, printed 62:05. Negative and NaN input print as zero.
TEST(MusicViewTest, TimesPrintWholeMinutesAndSeconds) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},     {61.4, "1:01"},   {200, "3:20"}, {3725.9, "62:05"},
        {4500, "75:00"}, {59.999, "0:59"}, {-3, "0:00"},  {std::nan(""), "0:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(MusicViewModel::timeText(seconds), text) << seconds;
}

TEST(MusicViewTest, TheLayoutFollowsTrackArtworkAndTheCoverSetting) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    MusicViewModel model;
    music.setArtwork(cover());
    EXPECT_EQ(model.layout(), "empty") << "no track, artwork left over";
    music.setTrack(makeTrack("Utwór", "Zespół", true));
    EXPECT_EQ(model.layout(), "cover") << "the setting absent counts as on";
    platform.defaults.setValue("music.fullCover", false);
    EXPECT_EQ(model.layout(), "compact");
    platform.defaults.setValue("music.fullCover", "no");
    EXPECT_EQ(model.layout(), "cover") << "only a Boolean false turns it off";
    // The stored "no" still counts as on, so the compact layout here can come only from the
    // missing artwork.
    music.setArtwork(std::nullopt);
    EXPECT_EQ(model.layout(), "compact") << "no artwork: compact whatever the setting";
}

TEST(MusicViewTest, TheProgressMovesWithTheClockOnlyWhilePlaying) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    MusicViewModel model;
    // The model ticks only while active, so it is switched on before any progress is expected.
    model.setActive(true);
    const QDateTime now = platform.clock.now();

    music.setTrack(timedTrack(61.4, 200, false, 0, now));
    EXPECT_EQ(model.elapsedText(), "1:01");
    EXPECT_EQ(model.durationText(), "3:20");
    platform.clock.advance(5);
    EXPECT_EQ(model.elapsedText(), "1:01") << "paused stands still";

    // 195 read 10 seconds ago would be 205, past the length of 200. Both the text and the fraction
    // are held at the end.
    music.setTrack(timedTrack(195, 200, true, 10, platform.clock.now()));
    EXPECT_EQ(model.elapsedText(), "3:20") << "not past the end";
    EXPECT_DOUBLE_EQ(model.fraction(), 1);

    music.setTrack(timedTrack(10, 100, true, 0, platform.clock.now()));
    // Created after the track is set, so the spy counts the clock's ticks and not the change of
    // track.
    QSignalSpy ticks(&model, &MusicViewModel::progressChanged);
    platform.clock.advance(3);
    EXPECT_EQ(ticks.count(), 3) << "one redraw a second";
    EXPECT_EQ(model.elapsedText(), "0:13");
    // 10 at the fetch plus 3 seconds played is 13 of 100.
    EXPECT_DOUBLE_EQ(model.fraction(), 0.13);

    // Off screen, or without a length, nothing ticks.
    model.setActive(false);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    model.setActive(true);
    // The track plays and the model is active, so the zero length alone must keep the timer off.
    music.setTrack(timedTrack(10, 0, true, 0, platform.clock.now()));
    EXPECT_FALSE(model.hasProgress());
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
}

// The badge is the icon of the application the track comes from, and the hide button appears for a
// system track with another application's ID. The two are independent: an application without an
// icon can still be hidden, and a scripted player has a badge but no button.
TEST(MusicViewTest, BadgeAndHideButtonFollowTheTracksApplication) {
    FakePlatform platform;
    platform.applications.install({"vlc", "VLC", "/icons/vlc.png"});
    platform.applications.install({"com.spotify.client", "Spotify", "/icons/spotify.png"});
    NowPlayingService& music = NowPlayingService::shared();
    MusicViewModel model;
    struct Case {
        const char* what;
        Track::Source source;
        const char* bundleID;
        const char* badge;  // "" for none
        bool hide;
        // Defaults to false so that just the media player's row has to name it.
        bool fromMediaPlayer = false;
    };
    const Case cases[] = {
        {"a system track without application", Track::Source::system, "", "", false},
        {"an application playing sound", Track::Source::system, "vlc", "/icons/vlc.png", true},
        {"an application with no icon", Track::Source::system, "mpv", "", true},
        {"a scripted player's track", Track::Source::spotify, "", "/icons/spotify.png", false},
        {"our own radio", Track::Source::system, "com.quillfen.Brimlet", "", false},
        // Hiding applications does not reach the session's media players.
        {"a media player's track", Track::Source::system, "mpv", "", false, true},
    };
    for (const Case& c : cases) {
        Track t = makeTrack("Utwór", "", true);
        t.source = c.source;
        t.bundleID = c.bundleID;
        t.fromMediaPlayer = c.fromMediaPlayer;
        music.setTrack(t);
        EXPECT_EQ(model.badgeIcon().toLocalFile(), c.badge) << c.what;
        EXPECT_EQ(model.showsHideButton(), c.hide) << c.what;
    }
}

// In a narrow widget, or in a wide font, the hint wraps inside the widget.
TEST(MusicViewTest, TheEmptyStatesHintKeepsInsideTheWidget) {
    FakePlatform platform;
    startOfflineNowPlaying();
    ViewHarness view("MusicView.qml", QSize(150, 120));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* hint = view.find("emptyHint");
    ASSERT_NE(hint, nullptr);
    // The hint's rectangle is in its own coordinates and has to be mapped to the root before it
    // can be compared with the widget's width.
    const QRectF shown = hint->mapRectToItem(view.root(), hint->boundingRect());
    EXPECT_GE(shown.left(), 0);
    EXPECT_LE(shown.right(), 150);
    // More than one line shows that the text wrapped, and did not fit merely by being short.
    EXPECT_GT(hint->property("lineCount").toInt(), 1);
}

// The track shows in the layout the cover setting picks; the other layout
// holds nothing while hidden.
TEST(MusicViewTest, TheTrackMovesBetweenTheCoverAndTheCompactLayout) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    music.setArtwork(cover());
    music.setTrack(makeTrack("Utwór", "Zespół", true));
    ViewHarness view("MusicView.qml", QSize(240, 120));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // Cover comes up twice so that the way back from compact is tested as well as the way there.
    for (const bool full : {true, false, true}) {
        platform.defaults.setValue("music.fullCover", full);
        // Lets queued events run before the lookup, so that work the setting change deferred is
        // done.
        QCoreApplication::processEvents();
        QQuickItem* shown = view.find(full ? "coverLayout" : "compactLayout");
        QQuickItem* hidden = view.find(full ? "compactLayout" : "coverLayout");
        ASSERT_TRUE(shown && hidden);
        EXPECT_TRUE(shown->isVisible()) << full;
        EXPECT_FALSE(hidden->isVisible()) << full;
        // The search is limited to one layout, since both use the name "title". value(0) gives
        // null on an empty list, which the assertion then reports.
        QQuickItem* title = view.findAll("title", shown).value(0);
        ASSERT_NE(title, nullptr) << full;
        EXPECT_EQ(title->property("text").toString(), "Utwór");
        EXPECT_NE(view.findAll(full ? "coverArtwork" : "compactArtwork", shown).value(0), nullptr);
        // Hiding is not enough: the unused layout must have no title item at all.
        EXPECT_TRUE(view.findAll("title", hidden).isEmpty()) << full;
    }
}

// Runs the whole path: a player appears on the fake platform, the service turns it into a track,
// the view shows it, and a click travels back as a command to that player.
TEST(MusicViewTest, ShowsTheEmptyStateThenTheTrackWithWorkingButtons) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    music.start();
    // Fixes the compact layout, where the items below are looked up.
    platform.defaults.setValue("music.fullCover", false);
    ViewHarness view("MusicView.qml", QSize(240, 120));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_TRUE(view.find("emptyState")->isVisible());
    EXPECT_FALSE(view.find("compactLayout")->isVisible());

    platform.workspace.launch({"VLC", "vlc", 10});
    // The tags in the title must come out as literal characters, which the plain text format
    // checked below ensures.
    NowPlayingItem item = playerItem("Utwór <b>pogrubiony</b>", "Zespół", true);
    // Matches the ID of the application launched above.
    item.applicationId = "vlc";
    // Without a length there is no progress, and the row checked below would stay hidden.
    item.duration = 200;
    showPlayers(platform, {item});
    EXPECT_FALSE(view.find("emptyState")->isVisible());
    QQuickItem* compact = view.find("compactLayout");
    ASSERT_TRUE(compact->isVisible());
    QQuickItem* title = view.findAll("title", compact).value(0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Utwór <b>pogrubiony</b>");
    EXPECT_EQ(title->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_TRUE(view.findAll("progressRow", compact).value(0)->isVisible());
    QQuickItem* playPause = view.findAll("playPause", compact).value(0);
    // The button shows what a click will do, so a playing track has the pause glyph.
    EXPECT_EQ(playPause->property("glyph").toString(), "pause.fill");
    // Hiding applications does not reach a media player: no eye button.
    EXPECT_FALSE(view.findAll("hideButton", compact).value(0)->isVisible());

    // Emits the button's clicked signal by name, without simulating a mouse. Comparing the whole
    // list also proves that one click sends exactly one command.
    QMetaObject::invokeMethod(playPause, "clicked");
    EXPECT_EQ(platform.nowPlaying.commands, QStringList{"org.mpris.MediaPlayer2.test:playPause"});
}

}  // namespace
