#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

#include "core/SettingFollower.h"
#include "media/RadioStation.h"
#include "media/StationDirectory.h"
#include "media/Track.h"
#include "platform/NowPlayingCenter.h"
#include "platform/SerialQueue.h"
#include "platform/StreamPlayer.h"

class PlatformTimer;

// The internet radio: the station lists (favourites, the popular stations of
// a country, a name search in the station directory), the stream player, the
// radio's own track, its entry in the system's media controls, and the state
// broadcast to and the commands from the sibling Dock application.
class RadioService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
public:
    using Station = RadioStation;
    // Which list the radio tab shows.
    enum class Source { favorites, popular, search };
    static QString rawValue(Source source);
    // Only an exact raw name gives a source.
    static std::optional<Source> sourceFromRawValue(const QString& raw);

    static constexpr double kSearchDelay = 0.45;
    // A paused radio keeps its track this long.
    static constexpr double kPausedTrackSeconds = 1800;
    static constexpr const char* kFailureText = "Nie udało się połączyć ze stacją";
    static constexpr const char* kBroadcast = "com.quillfen.Brimlet.radio";
    static constexpr const char* kCommand = "com.quillfen.Brimlet.radioCommand";
    static constexpr const char* kAsk = "com.quillfen.Wharfkin.radioAsk";
    // The Dock application's bus name: commands count only from its owner.
    static constexpr const char* kDockBusName = "com.quillfen.Wharfkin";
    static constexpr const char* kArtworkFile = "radio-art.png";

    static RadioService& shared();

    // Lists and the directory.
    Source source() const { return m_source; }
    // Shows another list without loading it; selectSource loads.
    void setSource(Source source);
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    const QList<Station>& results() const { return m_results; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    const QList<Station>& favorites() const { return m_favorites; }
    QList<Station> visibleStations() const;
    void selectSource(Source source);
    // A name search for `query`, after a pause of kSearchDelay unless
    // `immediate`; an empty query empties the results at once.
    void search(bool immediate);
    void loadPopular();
    bool isFavorite(const Station& station) const;
    void toggleFavorite(const Station& station);
    QString country() const { return m_country; }
    // Stores the country and reloads the popular list while it is shown.
    void setCountry(const QString& country);
    // The system's region first, then "PL", "GB", "US", "DE", "FR", "ES", "IT".
    static QStringList countryChoices();
    // The locale's region code, else "PL".
    static QString systemCountry();

    // Playback.
    const std::optional<Station>& current() const { return m_current; }
    bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    bool buffering() const { return m_buffering; }
    void setBuffering(bool buffering);
    bool isActive() const { return m_playing || m_buffering; }
    bool hasPlayer() const { return m_hasPlayer; }
    QString nowPlaying() const { return m_nowPlaying; }
    void setNowPlaying(const QString& text);
    const std::optional<QImage>& artwork() const { return m_artwork; }
    const std::optional<QDateTime>& pausedAt() const { return m_pausedAt; }
    float volume() const { return m_volume; }
    void setVolume(float volume);

    void play(const Station& station);
    void pause();
    // Pauses a player that plays or waits; else starts the current station.
    void togglePlayback();
    // Plays the station `offset` places away in the favourites, or in the
    // results while there are no favourites.
    void step(int offset);
    // The radio's own track while a station plays, waits or was paused less
    // than half an hour ago.
    std::optional<Track> nowPlayingTrack() const;
    // The stream's title from the metadata it sent, if an item carries one.
    void applyTimedMetadata(const QList<TimedMetadataGroup>& groups);

    // The picture of a station without a usable icon.
    static const QImage& defaultArtwork();
    QString artworkPath() const;

    // Where station pictures are fetched (shutdown and tests wait on it).
    SerialQueue& queue() { return m_queue; }

signals:
    void sourceChanged();
    void queryChanged();
    void resultsChanged();
    void loadingChanged();
    void failedChanged();
    void favoritesChanged();
    void countryChanged();
    void volumeChanged();
    void currentChanged();
    void playingChanged();
    void bufferingChanged();
    void nowPlayingChanged();
    void artworkChanged();
    void pausedAtChanged();
    // The radio's track or picture may be new: the now-playing service reads
    // them again. Comes before the broadcast.
    void statePublished();
    // The Dock application asked for the state and got it.
    void dockAsked();

private:
    friend class ServiceRegistry;
    RadioService();

    void setResults(const QList<Station>& results);
    void setLoading(bool loading);
    void setFailed(bool failed);
    void setFavorites(const QList<Station>& favorites);
    void setCurrent(const std::optional<Station>& station);
    void setArtwork(const std::optional<QImage>& artwork);
    void setPausedAt(const std::optional<QDateTime>& when);

    bool fetchStations(const QString& path, const StationDirectory::Query& query);
    void applyStations(const std::optional<QList<Station>>& stations);
    // The stored favourites; a value that does not decode counts as none.
    static QList<Station> storedFavorites();
    // The stored country, else the system's.
    static QString storedCountry();
    void saveFavorites();

    void stopPlayer();
    void timeControlChanged();
    void itemFailed();
    void loadArtwork(const Station& station);
    void applyFetchedArtwork(const QString& stationId, const QImage& image);
    void publishState();
    void broadcast();
    void updateSystemNowPlaying();
    void observeDock();
    void handleRadioCommand(const QVariantMap& userInfo);
    void registerRemoteCommands();
    NowPlayingCenter::CommandStatus remoteCommand(NowPlayingCenter::Command command);

    Source m_source = Source::favorites;
    QString m_query;
    QList<Station> m_results;
    bool m_loading = false;
    bool m_failed = false;
    QList<Station> m_favorites;
    // Owned while the favourites or the country are being stored.
    SettingFollower m_settings;
    QString m_country;
    float m_volume = 0.8f;

    std::optional<Station> m_current;
    bool m_playing = false;
    bool m_buffering = false;
    bool m_hasPlayer = false;
    QString m_nowPlaying;
    std::optional<QImage> m_artwork;
    std::optional<QDateTime> m_pausedAt;

    // Pictures, the picture file and the directory's answers are handled
    // here, off the main thread.
    SerialQueue m_queue{"brimlet.radio"};
    StationDirectory m_directory{m_queue};
    QPointer<PlatformTimer> m_searchWork;
};
