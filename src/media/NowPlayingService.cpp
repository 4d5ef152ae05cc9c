/*
 * Gathers on a background queue what is playing, then publishes one track, its picture and its
 * player on the main thread. A change signal or the 2 s timer calls poll, which hands main-thread
 * facts to fetch; fetch asks the media players first and the sounding applications second, and
 * posts its find to applyOnMain, where the radio can take precedence. Pictures follow a slower
 * path of their own, and the artwork key is compared when an answer returns, to drop those for an
 * older track.
 */
#include "media/NowPlayingService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "media/ArtworkFetcher.h"
#include "media/AudioApps.h"
#include "media/BrowserMediaTab.h"
#include "media/MediaRemoteBridge.h"
#include "media/RadioService.h"
#include "platform/AudioStreams.h"
#include "platform/Clock.h"
#include "platform/KeySender.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

// An application that stopped making sound stays, paused, this long.
constexpr double kAudioHoldSeconds = 600;
// How long a window that plays has to come to the front for a media key.
constexpr double kKeyWindowWait = 0.3;
// A failed reading falls back on the last good track this many times.
constexpr int kFallbacks = 3;
constexpr int kArtworkRetries = 2;
constexpr double kArtworkRetryDelay = 0.8;

}  // namespace

NowPlayingService& NowPlayingService::shared() {
    return ServiceRegistry::get<NowPlayingService>();
}

NowPlayingService::NowPlayingService() = default;

void NowPlayingService::start() {
    if (m_started) return;
    m_started = true;
    // The short delay gathers announcements that come together: three within 0.1 s give one
    // gathering after the delay and one more for the changes that came during it.
    MediaRemoteBridge::observe(this, [this] { poll(0.1); });
    AudioStreams& streams = Platform::get<AudioStreams>();
    connect(&streams, &AudioStreams::changed, this, [this] { poll(0.1); });
    streams.startWatching();
    connect(&RadioService::shared(), &RadioService::statePublished, this, [this] { poll(0); });
    poll(0);
}

// The players and the sound server announce their changes; what changes
// without an announcement (the position of a playing track, the end of an
// application's hold, players that did not answer) is read every 2 s.
void NowPlayingService::keepPolling(bool needed) {
    if (needed == (m_timer != nullptr) || !m_started) return;
    if (needed) {
        m_timer = Platform::get<Clock>().every(2.0, 0.4, this, [this] { poll(0); });
    } else {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
}

NowPlayingService::Context NowPlayingService::context() const {
    return {Platform::get<Workspace>().runningApplications(), AudioApps::ignored()};
}

// m_pollQueued stays set from here until the gathering has come back to the main thread, so polls
// do not pile up on the queue. Calls made meanwhile only set m_repoll: five of them still lead to
// one more gathering, and their own delays are not kept.
void NowPlayingService::poll(double delay) {
    if (m_pollQueued) {
        m_repoll = true;
        return;
    }
    m_pollQueued = true;
    auto run = [this] {
        queue().async([this, context = context()] {
            const bool changesUnannounced = fetch(context);
            QMetaObject::invokeMethod(
                this,
                [this, changesUnannounced] {
                    m_pollQueued = false;
                    keepPolling(changesUnannounced);
                    if (!m_repoll) return;
                    m_repoll = false;
                    poll(0);
                },
                Qt::QueuedConnection);
        });
    };
    if (delay > 0)
        Platform::get<Clock>().after(delay, this, run);
    else
        run();
}

// The return value decides whether the 2 s timer runs. A playing media player's item needs it for
// its position, a paused one does not, since its player announces the change; an application found
// by its sound needs it because its hold can run out.
bool NowPlayingService::fetch(const Context& context) {
    const QDateTime now = Platform::get<Clock>().now();
    const NowPlayingPlayers players = Platform::get<NowPlayingInfo>().players();
    if (const auto snapshot = MediaRemoteBridge::snapshot(players.items, now)) {
        const Track& track = snapshot->track;
        m_failures = 0;
        m_lastGood = track;
        m_lastGoodPlayer = snapshot->player;
        const QString key = Track::artworkKey(track);
        // Players often name their artwork a moment after the track.
        if (key != m_artworkKey || track.artURL != m_artworkURL) {
            // Stored before any request goes out, because the steps of the artwork chain compare
            // against them. A picture named late for the same track starts a fresh round, with its
            // attempts at 0.
            m_artworkKey = key;
            m_artworkURL = track.artURL;
            m_artworkAttempts = 0;
            const bool searchable = !track.album.isEmpty();
            if (track.artURL.isEmpty()) {
                // The previous track's artwork goes at once; a search may
                // find this one's.
                QMetaObject::invokeMethod(
                    this,
                    [this, track, player = snapshot->player] {
                        applyOnMain(track, player, std::nullopt, true);
                    },
                    Qt::QueuedConnection);
                // Queued after the clearing above, so a picture found by the search reaches the
                // main thread later and is not wiped by it.
                if (searchable) searchArtwork(track, key, true);
                return track.isPlaying;
            }
            fetchArtwork(track, key, searchable);
        }
        QMetaObject::invokeMethod(
            this,
            [this, track, player = snapshot->player] {
                applyOnMain(track, player, std::nullopt, false);
            },
            Qt::QueuedConnection);
        return track.isPlaying;
    }

    QString player;
    std::optional<Track> candidate = systemAudioTrack(context, players.items, now, &player);
    // Only a reading in which players did not answer falls back. Failures 1 to 3 repeat the last
    // good track; the fourth takes the other branch, which forgets it and publishes that nothing
    // plays. A reading that needs no fallback sets the count back to 0.
    if (!candidate && players.failed && m_lastGood && m_failures < kFallbacks) {
        ++m_failures;
        candidate = m_lastGood;
        player = m_lastGoodPlayer;
    } else {
        m_failures = 0;
        m_lastGood = candidate;
        m_lastGoodPlayer = player;
    }
    const QString key = Track::artworkKey(candidate);
    if (key != m_artworkKey) {
        m_artworkKey = key;
        m_artworkURL = candidate ? candidate->artURL : QString();
        m_artworkAttempts = 0;
        if (candidate)
            fetchArtwork(*candidate, key, candidate->source == Track::Source::music);
        else
            publishArtwork(std::nullopt);
    }
    QMetaObject::invokeMethod(
        this, [this, candidate, player] { applyOnMain(candidate, player, std::nullopt, false); },
        Qt::QueuedConnection);
    return candidate.has_value() || players.failed;
}

// Takes the first sounding application and remembers it with its player and the time. Once nothing
// sounds, that memory is handed out as a paused track while the application runs and less than 600
// s have passed: last heard at 12:00:00, it is still there at 12:09:59 and gone at 12:10:00.
std::optional<Track> NowPlayingService::systemAudioTrack(const Context& context,
                                                         const QList<NowPlayingItem>& players,
                                                         const QDateTime& now, QString* player) {
    const QList<PlayingStream> streams = Platform::get<AudioStreams>().playingStreams();
    const QList<RunningApplication> apps =
        AudioApps::currentlyPlaying(streams, context.running, context.ignored);
    if (!apps.isEmpty()) {
        const RunningApplication& app = apps.first();
        std::optional<Track> track = m_browserTabs.browserMediaTrack(app, players, now, player);
        if (!track) {
            track = Track{};
            track->id = app.bundleId;
            track->title = app.name.isEmpty() ? app.bundleId : app.name;
            track->artist = QStringLiteral("Odtwarza dźwięk");
            track->isPlaying = true;
            track->fetchedAt = now;
            track->bundleID = app.bundleId;
            // Its media player, when it has one, takes the commands.
            const auto owned = std::find_if(players.begin(), players.end(),
                                            [&](const auto& p) { return AudioApps::owns(app, p); });
            *player = owned == players.end() ? QString() : owned->player;
        }
        track->keyWindowPid = AudioApps::keyWindowOf(app, streams, context.running);
        m_lastAudioTrack = track;
        m_lastAudioPlayer = *player;
        m_lastAudioSeen = now;
        return track;
    }
    if (m_lastAudioTrack) {
        const QString bundleID = m_lastAudioTrack->bundleID;
        const bool runs = std::any_of(context.running.begin(), context.running.end(),
                                      [&](const auto& app) { return app.bundleId == bundleID; });
        if (m_lastAudioSeen.msecsTo(now) < kAudioHoldSeconds * 1000 && runs) {
            // Only the copy is marked as paused. m_lastAudioSeen is not moved, so the hold counts
            // from the last sound and not from the last reading.
            Track paused = *m_lastAudioTrack;
            paused.isPlaying = false;
            *player = m_lastAudioPlayer;
            return paused;
        }
        m_lastAudioTrack.reset();
    }
    return std::nullopt;
}

// Goes on to the search only once the direct picture is given up. The key is compared at entry and
// again when the picture is back, because a gathering on the same queue may have changed the track
// while a download or a wait was running.
void NowPlayingService::fetchArtwork(const Track& track, const QString& key, bool searchable) {
    if (key != m_artworkKey) return;  // a newer track took over
    // Without an address there is nothing to try again: straight to the search.
    if (track.artURL.isEmpty()) {
        searchArtwork(track, key, searchable);
        return;
    }
    directArtwork(track, [this, track, key, searchable](std::optional<QImage> image, bool retry) {
        if (key != m_artworkKey) return;
        if (image) {
            publishArtwork(image);
            return;
        }
        // The count goes up only for failures worth another try, since && stops at a false
        // `retry`. The wait is set up on the main thread, and the new try goes back to the queue,
        // where m_artworkKey and m_artworkAttempts may be used.
        if (retry && ++m_artworkAttempts <= kArtworkRetries) {
            QMetaObject::invokeMethod(
                this,
                [this, track, key, searchable] {
                    Platform::get<Clock>().after(kArtworkRetryDelay, this, [=, this] {
                        queue().async([=, this] { fetchArtwork(track, key, searchable); });
                    });
                },
                Qt::QueuedConnection);
            return;
        }
        searchArtwork(track, key, searchable);
    });
}

// The request moves to the main thread, where this object lives, and the answer returns to the
// queue before `onQueue` runs, so callbacks may use the queue's members without a lock.
void NowPlayingService::download(const QUrl& url, bool anyStatus,
                                 std::function<void(ArtworkFetcher::Fetched)> onQueue) {
    QMetaObject::invokeMethod(
        this,
        [this, url, anyStatus, onQueue = std::move(onQueue)] {
            ArtworkFetcher::fetch(
                url, this,
                [this, onQueue](ArtworkFetcher::Fetched fetched) {
                    queue().async([onQueue, fetched = std::move(fetched)] { onQueue(fetched); });
                },
                anyStatus);
        },
        Qt::QueuedConnection);
}

// `onQueue` may run before this returns, for an invalid address or a local file, or much later,
// for a download; a caller must not count on either order.
void NowPlayingService::directArtwork(
    const Track& track, std::function<void(std::optional<QImage>, bool retry)> onQueue) {
    const QUrl url(track.artURL);
    if (!url.isValid()) {
        onQueue(std::nullopt, false);
    } else if (url.isLocalFile()) {
        // A player may write its picture file just after naming it.
        const auto bytes = ArtworkFetcher::readFile(url);
        onQueue(bytes ? ArtworkFetcher::decode(*bytes) : std::nullopt, true);
    } else {
        // An error page is kept too: it simply does not decode. Only a
        // connection that failed is tried again.
        download(url, true, [onQueue](ArtworkFetcher::Fetched fetched) {
            onQueue(fetched.body ? ArtworkFetcher::decode(*fetched.body) : std::nullopt,
                    fetched.transportError);
        });
    }
}

// While the track is still current, each failed step publishes an absent picture, so the previous
// track's one does not stay. An answer for an older track is dropped without publishing.
void NowPlayingService::searchArtwork(const Track& track, const QString& key, bool searchable) {
    // Not over the artwork of an address the player named meanwhile.
    const auto give = [this, key, asked = track.artURL](const std::optional<QImage>& image) {
        if (key == m_artworkKey && asked == m_artworkURL) publishArtwork(image);
    };
    if (!searchable || track.title.isEmpty()) {
        give(std::nullopt);
        return;
    }
    QUrl url = m_searchEndpoint;
    QUrlQuery query;
    query.addQueryItem("term", track.artist + ' ' + track.title);
    query.addQueryItem("entity", "song");
    query.addQueryItem("limit", "1");
    url.setQuery(query);
    download(url, false, [this, give, key](ArtworkFetcher::Fetched fetched) {
        const std::optional<QByteArray>& body = fetched.body;
        if (key != m_artworkKey) return;
        if (!body) return give(std::nullopt);
        // Missing parts give undefined or empty values instead of errors: for a reply without
        // results `first` is undefined, and the test below catches that as well as an address that
        // is no string.
        const QJsonValue results = QJsonDocument::fromJson(*body).object().value("results");
        const QJsonValue first = results.toArray().first();
        const QJsonValue address = first.toObject().value("artworkUrl100");
        if (!results.isArray() || !first.isObject() || !address.isString())
            return give(std::nullopt);
        // The small picture's address carries its size: an ending such as 100x100bb.jpg becomes
        // 600x600bb.jpg, and an address without that part is used as it is.
        const QUrl large(address.toString().replace("100x100bb", "600x600bb"), QUrl::StrictMode);
        if (!large.isValid()) return give(std::nullopt);
        download(large, false, [give](ArtworkFetcher::Fetched image) {
            give(image.body ? ArtworkFetcher::decode(*image.body) : std::nullopt);
        });
    });
}

void NowPlayingService::publishArtwork(const std::optional<QImage>& image) {
    QMetaObject::invokeMethod(
        this,
        [this, image] {
            // The radio, shown over the gathered track, keeps its own picture.
            if (m_track && m_track->isRadio()) return;
            setArtwork(image);
        },
        Qt::QueuedConnection);
}

// A playing radio wins over everything. One that is only paused wins over a paused track or none,
// but gives way to a track that plays.
void NowPlayingService::applyOnMain(const std::optional<Track>& track, const QString& player,
                                    const std::optional<QImage>& image, bool artworkProvided) {
    RadioService& radio = RadioService::shared();
    const std::optional<Track> radioTrack = radio.nowPlayingTrack();
    if (radioTrack && (radioTrack->isPlaying || !track || !track->isPlaying)) {
        if (!m_track || !m_track->isSameTrack(*radioTrack)) setTrack(radioTrack);
        setPlayer({});
        const auto& radioArt = radio.artwork();
        // Copies of one QImage share their cacheKey, so repeated gatherings emit no artworkChanged
        // for the same picture. The first test also ensures that both pictures exist when their
        // keys are read.
        if (radioArt.has_value() != m_artwork.has_value() ||
            (radioArt && radioArt->cacheKey() != m_artwork->cacheKey()))
            setArtwork(radioArt);
        return;
    }
    // The gathered track's artwork must be asked for again.
    if (m_track && m_track->isRadio()) queue().async([this] { m_artworkKey.clear(); });
    // Before setTrack, so that a listener to trackChanged already finds the player its commands
    // will reach.
    setPlayer(player);
    if (!m_track || !track || !m_track->isSameTrack(*track)) setTrack(track);
    if (artworkProvided) setArtwork(image);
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

void NowPlayingService::sendCommand(NowPlayingInfo::Command command) {
    if (!m_track) return;
    if (m_track->isRadio()) {
        RadioService& radio = RadioService::shared();
        if (command == NowPlayingInfo::Command::playPause)
            radio.togglePlayback();
        else
            radio.step(command == NowPlayingInfo::Command::next ? 1 : -1);
        return;
    }
    if (m_player.isEmpty()) {
        // An application that plays without a media player of its own takes
        // the media keys in its window: posted while another window has the
        // keyboard they would reach that program instead, so its window comes
        // to the front for the key and, where it does not, no key is posted.
        const qint64 pid = m_track->keyWindowPid;
        if (pid <= 0) return;  // the buttons say why
        using Key = KeySender::MediaKey;
        const Key key = command == NowPlayingInfo::Command::next       ? Key::next
                        : command == NowPlayingInfo::Command::previous ? Key::previous
                                                                       : Key::playPause;
        // Waiting for the window manager never holds up the GUI thread. The
        // keyboard goes back to the window the user was in.
        queue().async(
            [pid, key] { Platform::get<KeySender>().postMediaKeyTo(pid, key, kKeyWindowWait); });
    } else {
        Platform::get<NowPlayingInfo>().send(m_player, command);
    }
    poll(0.5);
}

QString NowPlayingService::transportUnavailableReason() const {
    // These tests follow the branches of sendCommand and must change with them: without a radio or
    // a media player, both working media keys and a window of the application are needed.
    if (!m_track || m_track->isRadio() || !m_player.isEmpty()) return {};
    if (!Platform::get<KeySender>().postsMediaKeys())
        return tr(
            "Ta aplikacja nie ma odtwarzacza, a klawiszy multimedialnych nie da się tu wysłać "
            "(brak rozszerzenia XTest serwera X)");
    if (m_track->keyWindowPid <= 0)
        return tr(
            "Ta aplikacja nie ma odtwarzacza ani własnego okna, do którego trafiłyby klawisze "
            "multimedialne (gra w oknie innego programu, np. terminala)");
    return {};
}

void NowPlayingService::setPlayer(const QString& player) {
    if (m_player == player) return;
    m_player = player;
    emit playerChanged();
}

void NowPlayingService::playPause() {
    sendCommand(NowPlayingInfo::Command::playPause);
}
void NowPlayingService::previous() {
    sendCommand(NowPlayingInfo::Command::previous);
}
void NowPlayingService::next() {
    sendCommand(NowPlayingInfo::Command::next);
}

void NowPlayingService::hideCurrentApp() {
    if (!m_track || m_track->bundleID.isEmpty() || m_track->source != Track::Source::system ||
        m_track->fromMediaPlayer)
        return;
    AudioApps::ignore(m_track->bundleID);
    // The context is read after the ignoring, so it holds the new entry. The remembered track goes
    // first, or the hold could bring the hidden application back as paused for up to 600 s.
    queue().async([this, context = context()] {
        m_lastAudioTrack.reset();
        fetch(context);
    });
}
