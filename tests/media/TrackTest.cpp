/*
 * Checks when a newer snapshot of a Track still counts as the same playback, and also the source
 * lookup and the artwork key. The snapshots are built on one fixed time, so the expected position
 * follows from the offsets written in the cases and not from when the test runs.
 */
#include <gtest/gtest.h>

#include "media/Track.h"

namespace {

const QDateTime kThen(QDate(2026, 12, 16), QTime(9, 0));

// secondsLater is how long after kThen the snapshot was taken. The source keeps its default, which
// the artwork key test shows to be system.
Track song(double position, double duration, bool playing, double secondsLater = 0) {
    Track t;
    t.id = "42";
    t.title = "Utwór";
    t.artist = "Zespół";
    t.isPlaying = playing;
    t.position = position;
    t.duration = duration;
    t.fetchedAt = kThen.addMSecs(qint64(secondsLater * 1000));
    return t;
}

TEST(TrackTest, SourcesComeOnlyFromTheirExactRawValue) {
    EXPECT_EQ(Track::sourceFromRaw("com.spotify.client"), Track::Source::spotify);
    EXPECT_EQ(Track::sourceFromRaw("com.apple.Music"), Track::Source::music);
    EXPECT_EQ(Track::sourceFromRaw("system"), Track::Source::system);
    EXPECT_EQ(Track::sourceFromRaw("System"), std::nullopt);
    EXPECT_EQ(Track::sourceFromRaw(""), std::nullopt);
}

TEST(TrackTest, TheArtworkKeyNamesSourceIdAndTitle) {
    EXPECT_EQ(Track::artworkKey(std::nullopt), "");
    Track t = song(0, 0, true);
    EXPECT_EQ(Track::artworkKey(t), "system|42|Utwór");
    t.source = Track::Source::spotify;
    EXPECT_EQ(Track::artworkKey(t), "com.spotify.client|42|Utwór");
}

TEST(TrackTest, OnlyAJumpOrANewIdentityCountsAsAnotherTrack) {
    struct Case {
        const char* what;
        Track newer;
        bool same;
    };
    // These variants keep a position that the clock explains, so only the changed field can decide
    // the result.
    Track albumChanged = song(32, 200, true, 2);
    albumChanged.album = "Inny album";
    Track retitled = song(30, 200, true, 0);
    retitled.title = "Inny";
    Track otherApp = song(10, 0, true, 0);
    otherApp.bundleID = "vlc";
    const Track playing = song(30, 200, true);
    // After 2 s of playing from 30 the expected position is 32. So 33.4 is off by 1.4 and passes,
    // while 34 is off by 2 and counts as a seek.
    const Case cases[] = {
        {"the position moved on with the clock", song(32, 200, true, 2), true},
        {"within 1.5 s of where the clock puts it", song(33.4, 200, true, 2), true},
        {"a seek by 2 s", song(34, 200, true, 2), false},
        {"a seek back", song(20, 200, true, 2), false},
        {"only the album changed", albumChanged, true},
        {"another title", retitled, false},
        {"paused", song(32, 200, false, 2), false},
        {"another length", song(32, 201, true, 2), false},
    };
    for (const Case& c : cases) EXPECT_EQ(playing.isSameTrack(c.newer), c.same) << c.what;

    // A paused track stands still; the expected position stays within the track.
    EXPECT_TRUE(song(30, 200, false).isSameTrack(song(30, 200, false, 60)));
    // 90 is where a running clock would put it after 60 s; paused, the expected position is still
    // 30.
    EXPECT_FALSE(song(30, 200, false).isSameTrack(song(90, 200, false, 60)));
    // 199 plus 30 s would be 229, but the length caps it at 200, so a finished track stays the
    // same.
    EXPECT_TRUE(song(199, 200, true).isSameTrack(song(200, 200, true, 30)));
    // Without a length only the identity and the playing flag count.
    EXPECT_TRUE(song(0, 0, true).isSameTrack(song(500, 0, true, 1)));
    // The positions 0 and 10 don't matter without a length, so the differing bundleID decides.
    EXPECT_FALSE(song(0, 0, true).isSameTrack(otherApp));
}

}  // namespace
