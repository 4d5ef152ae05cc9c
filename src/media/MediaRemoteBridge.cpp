/*
 * Turns the list of media players into one track, and passes the platform's change signal on to an
 * observer. A snapshot depends only on the list and the time handed in, so it need not be taken on
 * the observer's thread.
 */
#include "media/MediaRemoteBridge.h"

#include <QObject>

#include "platform/Platform.h"

namespace {

bool isPlaying(const NowPlayingItem& item) {
    // A status of Playing with a rate of 0 counts as paused.
    return item.status == QLatin1String("Playing") && item.rate > 0;
}

}  // namespace

void MediaRemoteBridge::observe(QObject* context, std::function<void()> callback) {
    NowPlayingInfo& info = Platform::get<NowPlayingInfo>();
    QObject::connect(&info, &NowPlayingInfo::changed, context, std::move(callback));
    info.startWatching();
}

std::optional<MediaRemoteBridge::Snapshot> MediaRemoteBridge::snapshot(
    const QList<NowPlayingItem>& players, const QDateTime& now) {
    const NowPlayingItem* chosen = nullptr;
    for (const NowPlayingItem& item : players) {
        if (item.title.isEmpty() || item.status == QLatin1String("Stopped")) continue;
        if (isPlaying(item)) {
            chosen = &item;
            break;
        }
        if (!chosen) chosen = &item;
    }
    if (!chosen) return std::nullopt;
    Track track;
    // Without a track id, title and artist stand in, so a new song still gets an id of its own.
    track.id = chosen->trackId.isEmpty() ? chosen->title + '|' + chosen->artist : chosen->trackId;
    track.title = chosen->title;
    track.artist = chosen->artist;
    track.album = chosen->album;
    track.isPlaying = isPlaying(*chosen);
    track.position = chosen->position;
    track.duration = chosen->duration;
    track.artURL = chosen->artUrl;
    track.source = Track::Source::system;
    track.fetchedAt = now;
    track.bundleID = chosen->applicationId;
    track.fromMediaPlayer = true;
    return Snapshot{track, chosen->player};
}
