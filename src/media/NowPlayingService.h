#pragma once

#include <QImage>
#include <QObject>
#include <optional>

#include "media/Track.h"

// The track that the computer is playing, with its artwork.
class NowPlayingService : public QObject {
    Q_OBJECT
public:
    static NowPlayingService& shared();

    // Absent while nothing plays.
    const std::optional<Track>& track() const { return m_track; }
    void setTrack(const std::optional<Track>& track);
    const std::optional<QImage>& artwork() const { return m_artwork; }
    void setArtwork(const std::optional<QImage>& artwork);

signals:
    void trackChanged();
    void artworkChanged();

private:
    NowPlayingService() = default;
    std::optional<Track> m_track;
    std::optional<QImage> m_artwork;
};
