#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// What a media player reports about its track.
struct NowPlayingItem {
    QString title;
    QString artist;  // "" when none
    bool playing = false;
    QUrl artworkUrl;  // empty when none

    bool operator==(const NowPlayingItem&) const = default;
};

// The system's now-playing information: the track of the player that plays,
// else of one that is paused, with that player's transport commands. Reads
// answer from what the back end already knows, so they never block; changes
// arrive as `changed` on the main thread once `startWatching` has run.
class NowPlayingInfo : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<NowPlayingInfo> createDefault();

    virtual void startWatching() = 0;
    // None while no player has a track.
    virtual std::optional<NowPlayingItem> current() const = 0;
    virtual void previous() = 0;
    virtual void playPause() = 0;
    virtual void next() = 0;

signals:
    void changed();
};
