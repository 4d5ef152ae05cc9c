/*
 * Converts track sources to and from their text form, tells whether a newer reading is only the
 * same playback moved on, and builds the key that tells one track's artwork from another's.
 */
#include "media/Track.h"

#include <algorithm>
#include <cmath>

QString Track::rawValue(Source source) {
    switch (source) {
        case Source::spotify:
            return QStringLiteral("com.spotify.client");
        case Source::music:
            return QStringLiteral("com.apple.Music");
        case Source::system:
            break;
    }
    return QStringLiteral("system");
}

std::optional<Track::Source> Track::sourceFromRaw(const QString& raw) {
    for (Source source : {Source::spotify, Source::music, Source::system})
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

bool Track::isSameTrack(const Track& newer) const {
    if (id != newer.id || title != newer.title || artist != newer.artist ||
        isPlaying != newer.isPlaying || source != newer.source || bundleID != newer.bundleID ||
        duration != newer.duration)
        return false;
    // With no known duration the positions are not compared at all.
    if (duration == 0) return true;
    // Playing at 10 s and read again 2 s later, 12 s is expected: a reading of 13 matches, 14 does
    // not. When paused, 10 stays expected.
    double expected = position;
    if (isPlaying) expected += fetchedAt.msecsTo(newer.fetchedAt) / 1000.0;
    expected = std::max(expected, 0.0);
    if (duration > 0) expected = std::min(expected, duration);
    return std::abs(expected - newer.position) < 1.5;
}

QString Track::artworkKey(const std::optional<Track>& track) {
    if (!track) return {};
    return rawValue(track->source) + '|' + track->id + '|' + track->title;
}
