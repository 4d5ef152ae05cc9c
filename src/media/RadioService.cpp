/*
 * Keeps the radio's station lists and plays one station at a time, publishing the result to the
 * application, the system's now-playing display and the dock. Station requests end in
 * applyStations; play opens the stream player, whose signals come back as playing, buffering,
 * failure and song-title updates. These go through the setters at the end, several of which emit
 * only on a real change, and those that matter outside also queue a publishState. m_hasPlayer
 * tells whether a stream opened here is still held, and stream signals are ignored without it.
 */
#include "media/RadioService.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>

#include "core/Settings.h"
#include "core/SymbolGlyphs.h"
#include "core/WebRequest.h"
#include "media/ArtworkFetcher.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

constexpr int kListLimit = 40;
// Pictures smaller than this on their longer side are not used.
constexpr int kMinimumArtworkPixels = 96;

StreamPlayer& player() {
    return Platform::get<StreamPlayer>();
}

// The directory's list query: most clicked first, broken stations hidden.
StationDirectory::Query listQuery(const QString& key, const QString& value) {
    return {{key, value},
            {"order", "clickcount"},
            {"reverse", "true"},
            {"hidebroken", "true"},
            {"limit", QString::number(kListLimit)}};
}

bool isCountryCode(const QString& code) {
    static const QRegularExpression twoCapitals("^[A-Z]{2}$");
    return twoCapitals.match(code).hasMatch();
}

// The directory knows countries by their code in capitals: "pl" is "PL".
QString normalisedCountry(const QString& country) {
    return country.trimmed().toUpper();
}

}  // namespace

QString RadioService::rawValue(Source source) {
    switch (source) {
        case Source::favorites:
            return "favorites";
        case Source::popular:
            return "popular";
        case Source::search:
            return "search";
    }
    return {};
}

// Goes through rawValue, so the texts stand in one place; a new source must be added to the list
// here as well as to the switch. An unknown text gives none.
std::optional<RadioService::Source> RadioService::sourceFromRawValue(const QString& raw) {
    for (Source s : {Source::favorites, Source::popular, Source::search})
        if (rawValue(s) == raw) return s;
    return std::nullopt;
}

RadioService& RadioService::shared() {
    return ServiceRegistry::get<RadioService>();
}

RadioService::RadioService() {
    m_country = storedCountry();
    if (const std::optional<double> volume = Settings::radioVolume.storedNumber())
        m_volume = float(*volume);

    // The stream player outlives single stations and these connections stay, so each handler asks
    // m_hasPlayer first: a signal arriving after stopPlayer must not change the state of a closed
    // station.
    StreamPlayer& stream = player();
    connect(&stream, &StreamPlayer::timeControlChanged, this, [this] {
        if (m_hasPlayer) timeControlChanged();
    });
    connect(&stream, &StreamPlayer::failed, this, [this] {
        if (m_hasPlayer) itemFailed();
    });
    connect(&stream, &StreamPlayer::metadataReceived, this,
            [this](const QList<TimedMetadataGroup>& groups) {
                if (m_hasPlayer) applyTimedMetadata(groups);
            });
    connect(&m_directory, &StationDirectory::finished, this, &RadioService::applyStations);
    observeDock();

    m_favorites = storedFavorites();
    // Favourites changed in the settings file by another program, or by
    // hand, are shown and are what the next change here starts from.
    m_settings.follow({&Settings::radioFavorites}, this, [this] {
        const QList<Station> favorites = storedFavorites();
        // setFavorites emits without comparing, so the test is made here. Nothing is saved, which
        // would answer a change of the file with another write.
        if (favorites != m_favorites) setFavorites(favorites);
    });
    // So is a country changed there: the popular list shown is its country's.
    m_settings.follow({&Settings::radioCountry}, this, [this] {
        const QString country = storedCountry();
        if (country == m_country) return;
        m_country = country;
        emit countryChanged();
        if (m_source == Source::popular) loadPopular();
    });
    // The last station is only shown: nothing plays until asked.
    m_current = Station::decode(Settings::radioLast.value());
    if (m_favorites.isEmpty()) m_source = Source::popular;
    registerRemoteCommands();
}

// --- Lists -------------------------------------------------------------------

QString RadioService::systemCountry() {
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory) return "PL";
    const QString code = QLocale::territoryToCode(territory);
    return code.isEmpty() ? QString("PL") : code;
}

QString RadioService::storedCountry() {
    return normalisedCountry(Settings::radioCountry.stored().value_or(systemCountry()));
}

// The system's country comes first and is not listed twice: a system set to SE gives eight
// choices, one set to PL seven.
QStringList RadioService::countryChoices() {
    QStringList choices;
    for (const QString& code : {systemCountry(), QString("PL"), QString("GB"), QString("US"),
                                QString("DE"), QString("FR"), QString("ES"), QString("IT")})
        if (!choices.contains(code)) choices << code;
    return choices;
}

QList<RadioService::Station> RadioService::visibleStations() const {
    return m_source == Source::favorites ? m_favorites : m_results;
}

void RadioService::setQuery(const QString& query) {
    if (m_query == query) return;
    m_query = query;
    emit queryChanged();
}

void RadioService::selectSource(Source source) {
    setSource(source);
    switch (source) {
        case Source::popular:
            loadPopular();
            break;
        case Source::search:
            if (!m_query.trimmed().isEmpty())
                search(true);
            else
                setResults({});
            break;
        case Source::favorites:
            setFailed(false);
            break;
    }
}

void RadioService::search(bool immediate) {
    // Deleting the waiting call drops the search for an earlier text. When typing "rock" calls
    // this for each letter, each within kSearchDelay of the last, only "rock" is asked for.
    delete m_searchWork;
    const QString text = m_query.trimmed();
    if (text.isEmpty()) {
        // A search still under way would bring back results for a text that
        // is gone.
        m_directory.cancel();
        setLoading(false);
        setResults({});
        return;
    }
    m_searchWork = Platform::get<Clock>().after(immediate ? 0 : kSearchDelay, this, [this, text] {
        fetchStations("stations/search", listQuery("name", text));
    });
}

void RadioService::loadPopular() {
    // Anything but a country code makes no request: the directory lists no
    // stations for it, and nothing failed.
    if (!isCountryCode(m_country)) {
        m_directory.cancel();
        setLoading(false);
        setResults({});
        setFailed(false);
        return;
    }
    fetchStations("stations/search", listQuery("countrycode", m_country));
}

bool RadioService::fetchStations(const QString& path, const StationDirectory::Query& query) {
    if (!m_directory.fetch(path, query)) return false;
    setLoading(true);
    setFailed(false);
    return true;
}

// None means that the request failed, an empty list that it found nothing. Both empty the results,
// and only the failed flag tells them apart.
void RadioService::applyStations(const std::optional<QList<Station>>& stations) {
    setLoading(false);
    setFailed(!stations.has_value());
    setResults(stations.value_or(QList<Station>()));
}

bool RadioService::isFavorite(const Station& station) const {
    return std::any_of(m_favorites.begin(), m_favorites.end(),
                       [&](const Station& s) { return s.id == station.id; });
}

// Stations are matched by id alone, so a favourite is found even when its other details differ. A
// station added again goes to the end: from A, B, C, toggling B twice gives A, C, B.
void RadioService::toggleFavorite(const Station& station) {
    QList<Station> favorites = m_favorites;
    const auto same = [&](const Station& s) { return s.id == station.id; };
    const auto it = std::find_if(favorites.begin(), favorites.end(), same);
    if (it != favorites.end())
        favorites.erase(it);
    else
        favorites.append(station);
    setFavorites(favorites);
    saveFavorites();
}

QList<RadioService::Station> RadioService::storedFavorites() {
    return Station::decodeList(Settings::radioFavorites.value()).value_or(QList<Station>());
}

void RadioService::saveFavorites() {
    // The token must live through the write, so it has a name; a temporary would end before `set`
    // runs.
    const auto own = m_settings.owning();
    Settings::radioFavorites.set(Station::encodeList(m_favorites));
}

// A text such as " de " is kept as DE. It is stored even when it equals the current country, which
// may so far have been only the system's default, and a popular list on show is loaded again in
// either case.
void RadioService::setCountry(const QString& text) {
    const QString country = normalisedCountry(text);
    if (m_country != country) {
        m_country = country;
        emit countryChanged();
    }
    {
        const auto own = m_settings.owning();
        Settings::radioCountry.set(country);
    }
    if (m_source == Source::popular) loadPopular();
}

void RadioService::setVolume(float volume) {
    if (m_volume != volume) {
        m_volume = volume;
        emit volumeChanged();
    }
    if (m_hasPlayer) player().setVolume(volume);
    Settings::radioVolume.set(double(volume));
}

// --- Playback ----------------------------------------------------------------

void RadioService::play(const Station& station) {
    // Only web streams; anything else leaves a playing station playing.
    const QUrl url(station.url);
    if (!WebRequest::isWebAddress(url)) return;
    // The old stream is closed first, and what is shown is set for the new station before its
    // stream opens. The publishState calls made on the way are queued, so they run after this
    // method and report the finished state, not a mix of two stations.
    stopPlayer();
    setCurrent(station);
    setPausedAt(std::nullopt);
    setNowPlaying(QString());
    loadArtwork(station);
    Settings::radioLast.set(Station::encode(station));
    player().open(url, m_volume);
    // Set only after open returns: signals sent during the call itself are ignored, and
    // setBuffering below shows the waiting state at once.
    m_hasPlayer = true;
    setBuffering(true);
    updateSystemNowPlaying();
}

// m_current is kept, which lets togglePlayback start the same station again. Without an open
// stream the setters find nothing changed, but the system display is still told that playback is
// stopped.
void RadioService::stopPlayer() {
    if (m_hasPlayer) player().close();
    m_hasPlayer = false;
    setPlaying(false);
    setBuffering(false);
    updateSystemNowPlaying();
}

void RadioService::pause() {
    // The stream is closed, not held, so going on later opens it anew. The time set below starts
    // the kPausedTrackSeconds during which nowPlayingTrack still reports the station.
    stopPlayer();
    if (m_current) setPausedAt(Platform::get<Clock>().now());
}

void RadioService::togglePlayback() {
    if (m_hasPlayer && player().timeControl() != StreamPlayer::TimeControl::paused)
        pause();
    else if (m_current)
        play(*m_current);
}

void RadioService::step(int offset) {
    // Favourites are stepped through whatever list is shown; the results serve only when there are
    // none.
    const QList<Station>& list = m_favorites.isEmpty() ? m_results : m_favorites;
    const qsizetype n = list.size();
    if (n == 0) return;
    qsizetype i = -1;
    if (m_current)
        for (qsizetype k = 0; k < n && i < 0; ++k)
            if (list[k].id == m_current->id) i = k;
    // In C++ % keeps the sign, so n is added before the second one. With 5 stations, a step of -1
    // from index 0 gives -1, then 4; a step of 1 from index 4 gives 0.
    play(list[((i + offset) % n + n) % n]);
}

void RadioService::timeControlChanged() {
    const StreamPlayer::TimeControl status = player().timeControl();
    setPlaying(status == StreamPlayer::TimeControl::playing);
    setBuffering(status == StreamPlayer::TimeControl::waiting);
    updateSystemNowPlaying();
}

void RadioService::itemFailed() {
    // The station stays current, so the user can try again.
    setBuffering(false);
    setPlaying(false);
    // Shown where the song title goes, also in nowPlayingTrack, until play clears it or the stream
    // sends a title.
    setNowPlaying(kFailureText);
}

void RadioService::applyTimedMetadata(const QList<TimedMetadataGroup>& groups) {
    for (const TimedMetadataGroup& group : groups) {
        for (const TimedMetadataItem& item : group) {
            if (!item.text) continue;
            const QString text = item.text->trimmed();
            if (text.isEmpty()) continue;
            // A title is known by the common key or by an identifier containing "streamtitle" in
            // any case. The first one with text wins; blank texts are skipped above, so the
            // previous title stays.
            if (item.commonKey == QLatin1String(TimedMetadataItem::kCommonTitleKey) ||
                item.identifier.toLower().contains("streamtitle")) {
                setNowPlaying(text);
                updateSystemNowPlaying();
                return;
            }
        }
    }
}

std::optional<Track> RadioService::nowPlayingTrack() const {
    if (!m_current) return std::nullopt;
    const QDateTime now = Platform::get<Clock>().now();
    const bool recentlyPaused =
        m_pausedAt && m_pausedAt->msecsTo(now) < qint64(kPausedTrackSeconds * 1000);
    if (!isActive() && !recentlyPaused) return std::nullopt;
    Track track;
    track.id = "radio-" + m_current->id;
    // With a song title the station moves to the artist line: "Song" by "Station". Without one it
    // is "Station" by "Radio".
    track.title = m_nowPlaying.isEmpty() ? m_current->name : m_nowPlaying;
    track.artist = m_nowPlaying.isEmpty() ? QString("Radio") : m_current->name;
    track.isPlaying = isActive();
    track.source = Track::Source::system;
    track.fetchedAt = now;
    track.bundleID = QGuiApplication::desktopFileName();
    return track;
}

// --- Station picture ---------------------------------------------------------

const QImage& RadioService::defaultArtwork() {
    // Drawn once, at the first call. Copies of a QImage share one cacheKey, so setting this
    // picture again is no change to a listener that compares keys.
    static const QImage picture = [] {
        constexpr int kSize = 256;
        QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // From the top left to the bottom right corner: -45° in y-up terms.
        QLinearGradient gradient(0, 0, kSize, kSize);
        gradient.setColorAt(0, QColor::fromRgbF(0.98f, 0.36f, 0.36f));
        gradient.setColorAt(1, QColor::fromRgbF(0.55f, 0.20f, 0.85f));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0, 0, kSize, kSize), 56, 56);
        p.fillPath(shape, gradient);
        QFont font(SymbolGlyphs::fontFamily());
        font.setPixelSize(130);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter,
                   SymbolGlyphs::glyph("radio.fill").value_or(QString()));
        return image;
    }();
    return picture;
}

void RadioService::loadArtwork(const Station& station) {
    // Set at once, so the previous station's picture goes even when the new one has none or its
    // download fails.
    setArtwork(defaultArtwork());
    const QUrl icon(station.favicon);
    if (!station.favicon.startsWith(QLatin1String("http")) || !WebRequest::isWebAddress(icon))
        return;
    const QString id = station.id;
    ArtworkFetcher::fetchData(icon, this, [this, id](std::optional<QByteArray> data) {
        if (!data) return;
        // Decoded off the main thread.
        m_queue.run<std::optional<QImage>>(
            this,
            [data = std::move(*data)]() -> std::optional<QImage> {
                std::optional<QImage> image = ArtworkFetcher::decode(data);
                // A picture of 120 x 40 pixels is enough, as the longer side counts; for one of 64
                // x 64 the default picture stays.
                if (!image || std::max(image->width(), image->height()) < kMinimumArtworkPixels)
                    return std::nullopt;
                return image;
            },
            [this, id](std::optional<QImage> image) {
                if (image) applyFetchedArtwork(id, *image);
            });
    });
}

void RadioService::applyFetchedArtwork(const QString& stationId, const QImage& image) {
    // A late picture of a station that is no longer current is dropped.
    if (!m_current || m_current->id != stationId) return;
    setArtwork(image);
    // setArtwork only emits artworkChanged; the broadcast has to be asked for here to carry the
    // new picture.
    publishState();
}

QString RadioService::artworkPath() const {
    return Platform::get<Paths>().cachesDir() + "/" + kArtworkFile;
}

// --- Outputs -----------------------------------------------------------------

void RadioService::publishState() {
    // Queued, so it runs once the caller has finished its changes and reads the state as it is
    // then. Calls are not merged: three changes give three broadcasts, the later ones possibly
    // with the same contents.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit statePublished();
            broadcast();
        },
        Qt::QueuedConnection);
}

void RadioService::broadcast() {
    const std::optional<Track> track = nowPlayingTrack();
    QVariantMap info{{"active", track.has_value()}, {"playing", isActive()}};
    if (track) {
        info.insert("title", track->title);
        info.insert("artist", track->artist);
        info.insert("id", track->id);
    }
    // Encoding the picture and its synced write may take long on a slow
    // disk: on the queue, which keeps the broadcasts in their order.
    const std::optional<QImage> artwork = m_artwork;
    const QString path = artworkPath();
    m_queue.run<bool>(
        this,
        [artwork, path] {
            if (!artwork) return false;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            return artwork->save(&buffer, "PNG") && !writeFileAtomically(path, png);
        },
        [info, path](bool written) mutable {
            // Posted only after the write, so the file is there when the message names it. Without
            // a picture, or when saving failed, the message goes out without "art".
            if (written) info.insert("art", path);
            Platform::get<DistributedNotificationCenter>().post(kBroadcast, info);
        });
}

void RadioService::updateSystemNowPlaying() {
    NowPlayingCenter& center = Platform::get<NowPlayingCenter>();
    // A station paused through pause counts as stopped here, because its stream is closed; an open
    // stream that is still buffering is published as paused, at rate 0.
    if (!m_current || !m_hasPlayer) {
        center.publish(std::nullopt, NowPlayingCenter::PlaybackState::stopped);
        return;
    }
    NowPlayingCenter::Info info;
    info.title = m_nowPlaying.isEmpty() ? m_current->name : m_nowPlaying;
    info.artist = m_current->name;
    info.trackId = "radio-" + m_current->id;
    info.isLiveStream = true;
    info.playbackRate = m_playing ? 1.0 : 0.0;
    center.publish(info, m_playing ? NowPlayingCenter::PlaybackState::playing
                                   : NowPlayingCenter::PlaybackState::paused);
}

void RadioService::observeDock() {
    DistributedNotificationCenter& center = Platform::get<DistributedNotificationCenter>();
    center.watchSender(kDockBusName);
    connect(&center, &DistributedNotificationCenter::receivedFrom, this,
            [this](const QString& sender, const QString& name, const QVariantMap& userInfo) {
                if (sender != QLatin1String(kDockBusName)) return;
                if (name == QLatin1String(kCommand)) {
                    handleRadioCommand(userInfo);
                } else if (name == QLatin1String(kAsk)) {
                    // The answer repeats the whole state, so a dock started later needs no earlier
                    // broadcast.
                    broadcast();
                    emit dockAsked();
                }
            });
}

void RadioService::handleRadioCommand(const QVariantMap& userInfo) {
    const QVariant cmd = userInfo.value("cmd");
    if (cmd.typeId() != QMetaType::QString) return;
    const QString command = cmd.toString();
    if (command == "playpause")
        togglePlayback();
    else if (command == "next")
        step(1);
    else if (command == "previous")
        step(-1);
}

void RadioService::registerRemoteCommands() {
    // The handler is kept by the center and may outlive this object; the weak pointer lets it
    // answer then instead of calling into freed memory. Its answers are those remoteCommand gives
    // without a station.
    QPointer<RadioService> self(this);
    Platform::get<NowPlayingCenter>().setCommandHandler([self](NowPlayingCenter::Command command) {
        if (!self)
            return command == NowPlayingCenter::Command::togglePlayPause
                       ? NowPlayingCenter::CommandStatus::noActionableNowPlayingItem
                       : NowPlayingCenter::CommandStatus::commandFailed;
        return self->remoteCommand(command);
    });
}

NowPlayingCenter::CommandStatus RadioService::remoteCommand(NowPlayingCenter::Command command) {
    using Command = NowPlayingCenter::Command;
    using Status = NowPlayingCenter::CommandStatus;
    // pause closes the stream, which decides what is accepted afterwards: play then works, as it
    // needs a current station without an open stream, while the other commands need an open one.
    // Play during an open stream is refused, so it does not restart the station.
    switch (command) {
        case Command::togglePlayPause:
            if (!m_current || !m_hasPlayer) return Status::noActionableNowPlayingItem;
            if (player().timeControl() != StreamPlayer::TimeControl::paused)
                pause();
            else
                play(*m_current);
            return Status::success;
        case Command::play:
            if (!m_current || m_hasPlayer) return Status::commandFailed;
            play(*m_current);
            return Status::success;
        case Command::pause:
            if (!m_hasPlayer) return Status::commandFailed;
            pause();
            return Status::success;
        case Command::nextTrack:
        case Command::previousTrack:
            if (!m_hasPlayer) return Status::commandFailed;
            step(command == Command::nextTrack ? 1 : -1);
            return Status::success;
    }
    return Status::commandFailed;
}

// --- Published state ---------------------------------------------------------

void RadioService::setSource(Source source) {
    if (m_source == source) return;
    m_source = source;
    emit sourceChanged();
}

void RadioService::setResults(const QList<Station>& results) {
    if (m_results == results) return;
    m_results = results;
    emit resultsChanged();
}

void RadioService::setLoading(bool loading) {
    if (m_loading == loading) return;
    m_loading = loading;
    emit loadingChanged();
}

void RadioService::setFailed(bool failed) {
    if (m_failed == failed) return;
    m_failed = failed;
    emit failedChanged();
}

void RadioService::setFavorites(const QList<Station>& favorites) {
    m_favorites = favorites;
    emit favoritesChanged();
}

void RadioService::setCurrent(const std::optional<Station>& station) {
    if (m_current == station) return;
    m_current = station;
    emit currentChanged();
}

void RadioService::setPlaying(bool playing) {
    if (m_playing == playing) return;
    m_playing = playing;
    emit playingChanged();
    publishState();
}

void RadioService::setBuffering(bool buffering) {
    if (m_buffering == buffering) return;
    m_buffering = buffering;
    emit bufferingChanged();
}

void RadioService::setNowPlaying(const QString& text) {
    // A title sent again leaves here, so it causes no further broadcast or picture write.
    if (m_nowPlaying == text) return;
    m_nowPlaying = text;
    emit nowPlayingChanged();
    publishState();
}

void RadioService::setArtwork(const std::optional<QImage>& artwork) {
    // Neither compared nor broadcast; a caller that wants the picture sent out calls publishState
    // itself.
    m_artwork = artwork;
    emit artworkChanged();
}

void RadioService::setPausedAt(const std::optional<QDateTime>& when) {
    // Published even for an unchanged value: play relies on this call to report a new station when
    // the playing state and the title stay the same.
    m_pausedAt = when;
    emit pausedAtChanged();
    publishState();
}
