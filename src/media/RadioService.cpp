#include "media/RadioService.h"

#include "platform/ServiceRegistry.h"

RadioService& RadioService::shared() {
    return ServiceRegistry::get<RadioService>();
}

void RadioService::setPlaying(bool playing) {
    if (m_playing == playing) return;
    m_playing = playing;
    emit playingChanged();
}

void RadioService::setBuffering(bool buffering) {
    if (m_buffering == buffering) return;
    m_buffering = buffering;
    emit bufferingChanged();
}

void RadioService::setNowPlaying(const std::optional<Track>& track,
                                 const std::optional<QImage>& artwork) {
    m_track = track;
    m_artwork = artwork;
    emit nowPlayingChanged();
}
