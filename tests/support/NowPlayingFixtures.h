#pragma once

#include <QCoreApplication>

#include "fakes/FakePlatform.h"
#include "media/NowPlayingService.h"
#include "platform/SerialQueue.h"

// A track as a view shows it.
inline Track makeTrack(const QString& title, const QString& artist, bool playing) {
    Track track;
    track.id = title + '|' + artist;
    track.title = title;
    track.artist = artist;
    track.isPlaying = playing;
    return track;
}

// One media player's item.
inline NowPlayingItem playerItem(const QString& title, const QString& artist, bool playing,
                                 const QString& player = "org.mpris.MediaPlayer2.test") {
    NowPlayingItem item;
    item.player = player;
    item.status = playing ? "Playing" : "Paused";
    item.title = title;
    item.artist = artist;
    return item;
}

// Starts the now-playing service with its song search on a closed loopback
// port, so that a track without a cover never reaches out for one.
inline void startOfflineNowPlaying() {
    NowPlayingService::shared().setSearchEndpoint(QUrl("http://127.0.0.1:9/search"));
    NowPlayingService::shared().start();
}

// Lets the now-playing service finish what it gathers and publish it.
inline void settleNowPlaying() {
    for (int i = 0; i < 3; ++i) {
        NowPlayingService::shared().queue().drain();
        QCoreApplication::processEvents();
    }
}

// The players change, and the service's reading of them is published.
inline void showPlayers(FakePlatform& platform, const QList<NowPlayingItem>& items,
                        bool failed = false) {
    platform.nowPlaying.set(items, failed);
    platform.clock.advance(0.1);
    settleNowPlaying();
}
