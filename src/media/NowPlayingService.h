#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <optional>

#include "media/Track.h"

// The track that the computer is playing, with its artwork, and the
// transport commands of its player.
class NowPlayingService : public QObject {
    Q_OBJECT
public:
    static NowPlayingService& shared();

    // Follows the players from now on; called once at launch.
    void start();

    // Absent while nothing plays.
    const std::optional<Track>& track() const { return m_track; }
    void setTrack(const std::optional<Track>& track);
    const std::optional<QImage>& artwork() const { return m_artwork; }
    void setArtwork(const std::optional<QImage>& artwork);

    // Ask the current player; the outcome shows later in `track`.
    void previous();
    void playPause();
    void next();

signals:
    void trackChanged();
    void artworkChanged();

private:
    friend class ServiceRegistry;
    NowPlayingService() = default;
    void refresh();
    void loadArtwork(const QUrl& url);

    std::optional<Track> m_track;
    std::optional<QImage> m_artwork;
    QUrl m_artworkUrl;
};
