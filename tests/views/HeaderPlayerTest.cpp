/*
 * Checks the player line in the header: its text, its transport buttons and the width it takes up.
 * A reading goes from the fake platform through the now-playing service into the view, and a tap
 * goes back the same way to the fake, which records the command. The view tests make the fake
 * first, then ready the service, then load the QML.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "fakes/FakePlatform.h"
#include "media/NowPlayingService.h"
#include "support/NowPlayingFixtures.h"
#include "support/PressProbe.h"
#include "support/ViewHarness.h"
#include "views/HeaderPlayerModel.h"

namespace {

TEST(HeaderPlayerTest, TheLineJoinsTitleAndArtist) {
    EXPECT_EQ(HeaderPlayerModel::lineText("Utwór", "Zespół"), QString::fromUtf8("Utwór · Zespół"));
    // An empty artist drops the separator as well as the name.
    EXPECT_EQ(HeaderPlayerModel::lineText("Utwór", ""), QString::fromUtf8("Utwór"));
}

TEST(HeaderPlayerTest, ShowsTheTrackWithItsButtonsAndNothingWithout) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    music.start();
    ViewHarness view("HeaderPlayer.qml", QSize(300, 30));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_DOUBLE_EQ(view.root()->implicitWidth(), 0) << "nothing plays: no space taken";

    showPlayers(platform, {playerItem("Utwór", "", true)});
    EXPECT_GT(view.root()->implicitWidth(), 0);
    EXPECT_EQ(view.find("playerLine")->property("text").toString(), QString::fromUtf8("Utwór"));
    EXPECT_FALSE(view.find("playerLine")->property("scrolls").toBool()) << "a title that fits";
    QQuickItem* playPause = view.find("playPauseButton");
    EXPECT_EQ(playPause->property("symbol").toString(), "pause.fill");
    // Without artwork the note sits on the placeholder at 0.4 of its 18 points.
    QQuickItem* note = view.find("placeholderNote");
    EXPECT_TRUE(note->isVisible());
    // 0.4 of 18 is 7.2, and pixelSize is a whole number, so 7 is expected, give or take one.
    EXPECT_NEAR(note->property("font").value<QFont>().pixelSize(), 7, 1);

    // Invoked directly, without a pointer, so that only what the button is wired to counts here.
    QMetaObject::invokeMethod(playPause, "tapped");
    QMetaObject::invokeMethod(view.find("nextButton"), "tapped");
    // The fake notes each command with the player it went to, in the order of the taps.
    EXPECT_EQ(platform.nowPlaying.commands, (QStringList{"org.mpris.MediaPlayer2.test:playPause",
                                                         "org.mpris.MediaPlayer2.test:next"}));

    // The commands asked for a reading half a second later.
    platform.nowPlaying.set({playerItem("Utwór", "", false)});
    platform.clock.advance(0.5);
    settleNowPlaying();
    EXPECT_EQ(playPause->property("symbol").toString(), "play.fill");
}

TEST(HeaderPlayerTest, TransportButtonsTakeTheThemesPress) {
    FakePlatform platform;
    startOfflineNowPlaying();
    ViewHarness view("HeaderPlayer.qml", QSize(300, 30));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    showPlayers(platform, {playerItem("Utwór", "", true)});
    SteppedAnimations clock;
    for (const char* name : {"previousButton", "playPauseButton", "nextButton"})
        EXPECT_NEAR(heldLabelOpacity(view.find(name), clock), 0.85, 0.01) << name;
    // Trying the pressed look on all three buttons must not have sent the player a command.
    EXPECT_TRUE(platform.nowPlaying.commands.isEmpty());
}

}  // namespace
