/*
 * Checks how AudioApps turns playing streams into a list of application ids, and how it stores the
 * ones the user hides. The first test passes streams, running applications and hidden ids in
 * directly and compares the ids with their order. The second goes through the stored defaults of a
 * fake platform.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "fakes/FakePlatform.h"
#include "media/AudioApps.h"
#include "platform/UserDefaults.h"

namespace {

// The last number is the process id that a stream's own id or its list of parents is matched
// against. A stream of process 77 with parents 5, 20 and 1 meets 20 here and counts as chromium.
const QList<RunningApplication> kRunning{
    {"VLC", "vlc", 10},
    {"Chromium", "chromium", 20},
    {"Spotify", "com.spotify.client", 30},
    {"Discord", "com.discordapp.Discord", 40},
    {"Brimlet", "com.quillfen.Brimlet", 50},
};

QStringList ids(const QList<RunningApplication>& apps) {
    QStringList out;
    for (const auto& app : apps) out << app.bundleId;
    return out;
}

TEST(AudioAppsTest, PlayingStreamsNameTheirApplicationsOnceBrowsersFirst) {
    struct Case {
        const char* what;
        QList<PlayingStream> streams;
        QStringList ignored;
        QStringList expected;
    };
    // A stream can also match by the id it names, if that is the application's id or continues it
    // after a dot: "com.discordapp.Discord.helper" matches, "vlcfoo" does not. In the row with two
    // streams, one reaches vlc by name and the other through parent 10, and they still merge.
    const Case cases[] = {
        {"a player before a browser still comes after it",
         {{11, {10}, "vlc"}, {21, {20}, ""}},
         {},
         {"chromium", "vlc"}},
        {"a helper process counts as its parent's application",
         {{77, {5, 20, 1}, ""}},
         {},
         {"chromium"}},
        {"an id with a dot and a suffix is its owner's",
         {{0, {}, "com.discordapp.Discord.helper"}},
         {},
         {"com.discordapp.Discord"}},
        {"an id that merely starts like the owner's is not", {{0, {}, "vlcfoo"}}, {}, {}},
        {"two streams of one application give one entry",
         {{11, {}, "vlc"}, {12, {10}, ""}},
         {},
         {"vlc"}},
        {"players with a source of their own and we ourselves never show",
         {{31, {30}, ""}, {0, {}, "com.quillfen.Brimlet"}},
         {},
         {}},
        {"hidden applications stay out",
         {{11, {10}, "vlc"}, {41, {40}, ""}},
         {"vlc"},
         {"com.discordapp.Discord"}},
        {"a stream of no running application", {{999, {998}, "mpv"}}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(AudioApps::currentlyPlaying(c.streams, kRunning, c.ignored)), c.expected)
            << c.what;

    // Our own process (the radio) never counts, whatever it names.
    const PlayingStream own{QCoreApplication::applicationPid(), {}, "vlc"};
    // The stream names vlc, which is running and would match by id, so only the process id can
    // keep it out.
    EXPECT_TRUE(AudioApps::currentlyPlaying({own}, kRunning, {}).isEmpty());
}

TEST(AudioAppsTest, HiddenApplicationsAreKeptOnceAndCanComeBack) {
    FakePlatform platform;
    AudioApps::ignore("vlc");
    AudioApps::ignore("vlc");
    AudioApps::ignore("Vlc");
    // The repeated id adds nothing, while "Vlc" is stored beside "vlc" because the comparison
    // heeds case.
    EXPECT_EQ(platform.defaults.value("audio.ignored").toStringList(), (QStringList{"vlc", "Vlc"}));
    AudioApps::clearIgnored();
    // Clearing removes the stored value itself and does not leave an empty list behind.
    EXPECT_FALSE(platform.defaults.hasStoredValue("audio.ignored"));
    EXPECT_TRUE(AudioApps::ignored().isEmpty());
}

}  // namespace
