#include "media/NowPlayingService.h"

NowPlayingService& NowPlayingService::shared() {
    static auto* service = new NowPlayingService;
    return *service;
}

void NowPlayingService::setTrack(const std::optional<Track>& track) {
    if (m_track == track) return;
    m_track = track;
    emit trackChanged();
}

void NowPlayingService::setArtwork(const std::optional<QImage>& artwork) {
    m_artwork = artwork;
    emit artworkChanged();
}
