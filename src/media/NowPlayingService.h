#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "media/ArtworkFetcher.h"
#include "media/BrowserMediaTab.h"
#include "media/Track.h"
#include "platform/NowPlayingInfo.h"
#include "platform/SerialQueue.h"
#include "platform/Workspace.h"

class PlatformTimer;

// What the computer plays now: the media players' item, else the first
// application making sound (a browser tab on a media site when there is
// one), with the radio's own track taking precedence; its artwork; and the
// transport commands of whichever source it came from. Gathering runs on
// the queue "brimlet.nowplaying"; what it finds is published on the main
// thread.
class NowPlayingService : public QObject {
    Q_OBJECT
public:
    static NowPlayingService& shared();
    // The gathering queue; tests wait on it.
    SerialQueue& queue() { return m_queue; }

    // Follows the players from now on; called once at launch.
    void start();

    // Absent while nothing plays.
    const std::optional<Track>& track() const { return m_track; }
    const std::optional<QImage>& artwork() const { return m_artwork; }
    // Publish at once; a gathering does this, and views' tests stand in for one.
    void setTrack(const std::optional<Track>& track);
    void setArtwork(const std::optional<QImage>& artwork);

    // One gathering after `delay` seconds, unless one is already waiting or
    // running: then exactly one more follows it.
    void poll(double delay);

    void previous();
    void playPause();
    void next();
    // Why the transport buttons cannot act on the track, in Polish; empty
    // when they can. A track without a media player of its own is played,
    // paused and skipped by the desktop's media keys.
    QString transportUnavailableReason() const;
    // Keeps the playing application out of the player from now on.
    void hideCurrentApp();

    // Where songs are looked up for artwork (tests point it elsewhere).
    void setSearchEndpoint(const QUrl& url) { m_searchEndpoint = url; }

signals:
    void trackChanged();
    void artworkChanged();
    // The media player behind the track changed (and with it what the
    // transport buttons reach).
    void playerChanged();

private:
    friend class ServiceRegistry;

    // What the main thread knows that a gathering needs.
    struct Context {
        QList<RunningApplication> running;
        QStringList ignored;
    };

    NowPlayingService();
    Context context() const;

    // On the queue. True when what it found may change without an
    // announcement.
    bool fetch(const Context& context);
    std::optional<Track> systemAudioTrack(const Context& context,
                                          const QList<NowPlayingItem>& players,
                                          const QDateTime& now, QString* player);
    // The artwork of the track under `key`: its address, tried up to three
    // times 0.8 s apart while the connection fails (or a player's picture
    // file is not there yet), then (when `searchable`) a song search. Each
    // step runs on the queue; downloads go out from the main thread and
    // their bodies are handled on the queue again.
    void fetchArtwork(const Track& track, const QString& key, bool searchable);
    // The picture, or none with whether another try may bring it.
    void directArtwork(const Track& track,
                       std::function<void(std::optional<QImage>, bool retry)> onQueue);
    void searchArtwork(const Track& track, const QString& key, bool searchable);
    void download(const QUrl& url, bool anyStatus,
                  std::function<void(ArtworkFetcher::Fetched)> onQueue);
    void publishArtwork(const std::optional<QImage>& image);

    // On the main thread.
    void applyOnMain(const std::optional<Track>& track, const QString& player,
                     const std::optional<QImage>& image, bool artworkProvided);
    void sendCommand(NowPlayingInfo::Command command);
    void setPlayer(const QString& player);
    void keepPolling(bool needed);

    // Main thread only.
    std::optional<Track> m_track;
    std::optional<QImage> m_artwork;
    QString m_player;  // the media player behind `m_track`, for its commands
    bool m_started = false;
    PlatformTimer* m_timer = nullptr;  // the 2 s poll, while it is needed
    bool m_pollQueued = false;
    bool m_repoll = false;
    QUrl m_searchEndpoint{QStringLiteral("https://itunes.apple.com/search")};

    // The queue only.
    QString m_artworkKey;
    QString m_artworkURL;  // the address artwork was last asked from
    int m_artworkAttempts = 0;
    int m_failures = 0;
    std::optional<Track> m_lastGood;
    QString m_lastGoodPlayer;
    std::optional<Track> m_lastAudioTrack;
    QString m_lastAudioPlayer;
    QDateTime m_lastAudioSeen;
    BrowserMediaTab m_browserTabs;

    // Last, so that it is ended first: a running gathering still finds the rest.
    SerialQueue m_queue{QStringLiteral("brimlet.nowplaying")};
};
