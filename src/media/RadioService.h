#pragma once

#include <QImage>
#include <QObject>
#include <optional>

#include "media/Track.h"

// The internet radio; it counts as active while playing or buffering.
class RadioService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
public:
    static RadioService& shared();

    bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    bool buffering() const { return m_buffering; }
    void setBuffering(bool buffering);
    bool isActive() const { return m_playing || m_buffering; }

    // The radio's own track while a station is chosen and playing, buffering
    // or paused for less than half an hour, with the station's picture; the
    // now-playing service puts it before the other players'.
    const std::optional<Track>& nowPlayingTrack() const { return m_track; }
    const std::optional<QImage>& artwork() const { return m_artwork; }
    void setNowPlaying(const std::optional<Track>& track, const std::optional<QImage>& artwork);

signals:
    void playingChanged();
    void bufferingChanged();
    void nowPlayingChanged();

private:
    friend class ServiceRegistry;
    RadioService() = default;
    bool m_playing = false;
    bool m_buffering = false;
    std::optional<Track> m_track;
    std::optional<QImage> m_artwork;
};
