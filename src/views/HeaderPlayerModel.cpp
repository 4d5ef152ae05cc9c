/*
 * Presents the shared NowPlayingService to QML as a line of text, a button symbol and artwork, and
 * passes the transport commands on to it. The model keeps no copy of the track: getters read the
 * service on each call, and three of its signals are merged into one changed().
 */
#include "views/HeaderPlayerModel.h"

#include "media/NowPlayingService.h"

QString HeaderPlayerModel::lineText(const QString& title, const QString& artist) {
    // An empty artist leaves the title alone, with no dangling separator.
    return artist.isEmpty() ? title : title + QStringLiteral(" · ") + artist;
}

HeaderPlayerModel::HeaderPlayerModel(QObject* parent) : QObject(parent) {
    NowPlayingService& music = NowPlayingService::shared();
    connect(&music, &NowPlayingService::trackChanged, this, &HeaderPlayerModel::changed);
    connect(&music, &NowPlayingService::artworkChanged, this, &HeaderPlayerModel::changed);
    connect(&music, &NowPlayingService::playerChanged, this, &HeaderPlayerModel::changed);
}

bool HeaderPlayerModel::hasTrack() const {
    return NowPlayingService::shared().track().has_value();
}

QString HeaderPlayerModel::text() const {
    const auto& track = NowPlayingService::shared().track();
    return track ? lineText(track->title, track->artist) : QString();
}

QString HeaderPlayerModel::playSymbol() const {
    const auto& track = NowPlayingService::shared().track();
    // No track and a paused track both show the play symbol.
    return track && track->isPlaying ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QImage HeaderPlayerModel::artwork() const {
    // Missing artwork becomes a null QImage.
    return NowPlayingService::shared().artwork().value_or(QImage());
}

QString HeaderPlayerModel::transportReason() const {
    return NowPlayingService::shared().transportUnavailableReason();
}

void HeaderPlayerModel::previous() {
    NowPlayingService::shared().previous();
}
void HeaderPlayerModel::playPause() {
    NowPlayingService::shared().playPause();
}
void HeaderPlayerModel::next() {
    NowPlayingService::shared().next();
}
