/*
 * Checks three jobs of BrowserMediaTab on hand-made input: cleaning a tab's title, deriving a
 * thumbnail address and choosing the tab that stands for a browser's track. The first two are
 * plain text in and out. The third needs an object, which keeps its answer for 4 s by the time
 * passed in, so nothing here waits.
 */
#include <gtest/gtest.h>

#include "media/BrowserMediaTab.h"

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 0));

TEST(BrowserMediaTabTest, TabTitlesLoseTheirCounterAndTheSiteName) {
    struct Case {
        const char* title;
        const char* label;
        const char* clean;
    };
    // Two doubled names show how far trimming goes: the same dash twice loses just the last, while
    // a bar and then a dash are both taken off. A title with nothing left falls back to the label,
    // and the name must match in case.
    const Case cases[] = {
        {"(3) Song name - YouTube", "YouTube", "Song name"},
        {"Song – YouTube Music", "YouTube Music", "Song"},
        {" - YouTube", "YouTube", "YouTube"},
        {"Live | Twitch", "Twitch", "Live"},
        {"Set · Mixcloud", "Mixcloud", "Set"},
        {"Song - YouTube - YouTube", "YouTube", "Song - YouTube"},
        {"Song | Bandcamp - Bandcamp", "Bandcamp", "Song"},
        {"Song - youtube", "YouTube", "Song - youtube"},
        {"(12)Song", "YouTube", "Song"},
        {"Song (3)", "YouTube", "Song (3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BrowserMediaTab::cleanTabTitle(QString::fromUtf8(c.title), c.label),
                  QString::fromUtf8(c.clean))
            << c.title;
}

TEST(BrowserMediaTabTest, VideoIdsMakeThumbnailsOnlyWhenPlain) {
    struct Case {
        const char* address;
        const char* thumbnail;  // nullptr: none
    };
    // The escaped id a%2Fb is refused like a.b, so neither a slash nor a dot gets into the
    // picture's path. With a v parameter even example.com yields a thumbnail; youtu.be gives its
    // path instead, if that is a single part.
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=abc_DEF-12&t=5",
         "https://i.ytimg.com/vi/abc_DEF-12/hqdefault.jpg"},
        {"https://music.youtube.com/watch?list=x&v=Q1", "https://i.ytimg.com/vi/Q1/hqdefault.jpg"},
        {"https://www.youtube.com/watch?v=a.b", nullptr},
        {"https://www.youtube.com/watch?v=a%2Fb", nullptr},
        {"https://www.youtube.com/watch?v=", nullptr},
        {"https://youtu.be/xyz", "https://i.ytimg.com/vi/xyz/hqdefault.jpg"},
        {"https://youtu.be/xyz/more", nullptr},
        {"https://youtu.be/", nullptr},
        {"https://vimeo.com/123", nullptr},
        {"https://example.com/page?v=zz", "https://i.ytimg.com/vi/zz/hqdefault.jpg"},
        {"not an address at all %%", nullptr},
    };
    for (const Case& c : cases) {
        const auto url = BrowserMediaTab::youTubeThumbnailURL(c.address);
        if (c.thumbnail)
            EXPECT_EQ(url, QString(c.thumbnail)) << c.address;
        else
            EXPECT_EQ(url, std::nullopt) << c.address;
    }
}

NowPlayingItem tab(const QString& title, const QString& url, const QString& app = "chromium") {
    NowPlayingItem item;
    // Hashing the address gives different tabs different players. Qt may seed the hash per
    // process, so compare with the item's own field, not a written-out name.
    item.player = "org.mpris.MediaPlayer2.chromium.instance" + QString::number(qHash(url));
    item.title = title;
    item.url = url;
    item.applicationId = app;
    return item;
}

TEST(BrowserMediaTabTest, TheFirstTabOnAMediaSiteBecomesTheBrowsersTrack) {
    const RunningApplication chromium{"Chromium", "chromium", 100};
    const QList<NowPlayingItem> tabs{
        tab("Poczta", "https://mail.example.com/"),
        tab("Other browser's", "https://vimeo.com/1", "firefox"),
        tab("(2) Piosenka - YouTube Music", "https://music.youtube.com/watch?v=Zz9"),
        tab("Film - YouTube", "https://www.youtube.com/watch?v=Aa1"),
    };
    BrowserMediaTab browserTabs;
    QString player;
    const auto track = browserTabs.browserMediaTrack(chromium, tabs, kNow, &player);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->title, "Piosenka");
    EXPECT_EQ(track->artist, "YouTube Music") << "the music service's row comes first";
    EXPECT_EQ(track->id, "https://music.youtube.com/watch?v=Zz9");
    EXPECT_EQ(track->artURL, "https://i.ytimg.com/vi/Zz9/hqdefault.jpg");
    EXPECT_EQ(track->bundleID, "chromium");
    EXPECT_TRUE(track->isPlaying);
    EXPECT_EQ(track->duration, 0);
    EXPECT_EQ(player, tabs[2].player);

    // The answer holds for 4 s, an absent one too.
    const RunningApplication firefox{"Firefox", "firefox", 200};
    // Firefox gets an absent answer of its own, although Chromium was given a track at the same
    // moment. At 3.9 s the tabs are there but the kept answer still counts; at exactly 4 s they
    // are read.
    EXPECT_EQ(browserTabs.browserMediaTrack(firefox, {}, kNow), std::nullopt);
    EXPECT_EQ(browserTabs.browserMediaTrack(firefox, tabs, kNow.addMSecs(3900)), std::nullopt);
    const auto later = browserTabs.browserMediaTrack(firefox, tabs, kNow.addSecs(4));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->artist, "Vimeo");
    EXPECT_EQ(later->artURL, "");
    // A clock set back asks again rather than keep the answer.
    EXPECT_EQ(browserTabs.browserMediaTrack(firefox, {}, kNow.addSecs(-60)), std::nullopt);

    // No browser, no tab.
    EXPECT_EQ(browserTabs.browserMediaTrack({"VLC", "vlc", 300}, tabs, kNow), std::nullopt);
}

}  // namespace
