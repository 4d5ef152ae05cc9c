#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>

#include "fakes/FakePlatform.h"
#include "media/NowPlayingService.h"

namespace {

TEST(NowPlayingServiceTest, PublishesThePlayersTrackAndForwardsCommands) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    platform.nowPlaying.item = NowPlayingItem{"Utwór", "Zespół", true, {}};
    music.start();
    EXPECT_TRUE(platform.nowPlaying.watching);
    EXPECT_EQ(music.track(), (Track{"Utwór", "Zespół", true}));

    platform.nowPlaying.set(NowPlayingItem{"Utwór", "Zespół", false, {}});
    EXPECT_EQ(music.track(), (Track{"Utwór", "Zespół", false}));
    platform.nowPlaying.set(std::nullopt);
    EXPECT_EQ(music.track(), std::nullopt);

    music.previous();
    music.playPause();
    music.next();
    EXPECT_EQ(platform.nowPlaying.commands, (QStringList{"previous", "playPause", "next"}));
}

TEST(NowPlayingServiceTest, ReadsArtworkOnlyFromThisMachine) {
    FakePlatform platform;
    NowPlayingService& music = NowPlayingService::shared();
    music.start();
    const QString path = platform.root.filePath("cover.png");
    QImage cover(8, 8, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    ASSERT_TRUE(cover.save(path));

    QSignalSpy loaded(&music, &NowPlayingService::artworkChanged);
    platform.nowPlaying.set(NowPlayingItem{"A", "", true, QUrl::fromLocalFile(path)});
    ASSERT_TRUE(loaded.wait(5000));
    ASSERT_TRUE(music.artwork());
    EXPECT_EQ(music.artwork()->pixelColor(4, 4), QColor(Qt::blue));

    platform.nowPlaying.set(NowPlayingItem{"B", "", true, QUrl("https://example.invalid/a.png")});
    EXPECT_EQ(music.artwork(), std::nullopt);
    platform.nowPlaying.set(
        NowPlayingItem{"C", "", true, QUrl::fromLocalFile(platform.root.filePath("none.png"))});
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(music.artwork(), std::nullopt) << "a missing file gives no artwork";
}

}  // namespace
