#include "media/NowPlayingService.h"

#include "platform/BoundedRead.h"
#include "platform/NowPlayingInfo.h"
#include "platform/Platform.h"
#include "platform/SerialQueue.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr qint64 kMaxArtworkBytes = 25 * 1024 * 1024;

SerialQueue& queue() {
    static auto* q = new SerialQueue("brimlet.nowplaying");
    return *q;
}

}  // namespace

NowPlayingService& NowPlayingService::shared() {
    return ServiceRegistry::get<NowPlayingService>();
}

void NowPlayingService::start() {
    NowPlayingInfo& info = Platform::get<NowPlayingInfo>();
    connect(&info, &NowPlayingInfo::changed, this, &NowPlayingService::refresh,
            Qt::UniqueConnection);
    info.startWatching();
    refresh();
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

void NowPlayingService::previous() {
    Platform::get<NowPlayingInfo>().previous();
}
void NowPlayingService::playPause() {
    Platform::get<NowPlayingInfo>().playPause();
}
void NowPlayingService::next() {
    Platform::get<NowPlayingInfo>().next();
}

void NowPlayingService::refresh() {
    const std::optional<NowPlayingItem> item = Platform::get<NowPlayingInfo>().current();
    setTrack(item ? std::optional(Track{item->title, item->artist, item->playing}) : std::nullopt);
    loadArtwork(item ? item->artworkUrl : QUrl());
}

void NowPlayingService::loadArtwork(const QUrl& url) {
    if (url == m_artworkUrl) return;
    m_artworkUrl = url;
    // Players name their artwork by URL; only pictures on this machine are read.
    if (!url.isLocalFile()) {
        setArtwork(std::nullopt);
        return;
    }
    queue().run<QImage>(
        this,
        [path = url.toLocalFile()] {
            // Only a regular file of bounded size: a FIFO would hold the queue for good.
            const auto bytes = readRegularFile(path, kMaxArtworkBytes);
            return bytes ? decodeImage(*bytes) : QImage();
        },
        [this, url](QImage image) {
            if (url != m_artworkUrl) return;  // a newer track came meanwhile
            setArtwork(image.isNull() ? std::nullopt : std::optional(image));
        });
}
