#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One playing item, as whichever source reported it.
struct Track {
    enum class Source { spotify, music, system };
    static QString rawValue(Source source);
    // Only an exact raw value names a source.
    static std::optional<Source> sourceFromRaw(const QString& raw);

    QString id;
    QString title;
    QString artist;
    QString album;
    bool isPlaying = false;
    double position = 0;  // seconds, at `fetchedAt`
    double duration = 0;  // seconds; 0 when unknown
    QString artURL;
    Source source = Source::system;
    QDateTime fetchedAt;
    QString bundleID;
    // Reported by a media player of the session, not found by the sound an
    // application makes: hiding applications does not reach it.
    bool fromMediaPlayer = false;
    // The process whose window takes the desktop's media keys for an
    // application without a media player; 0 when no window of its own does.
    qint64 keyWindowPid = 0;

    bool operator==(const Track&) const = default;

    // The radio's own track carries this prefix in its id.
    bool isRadio() const { return id.startsWith(QLatin1String("radio-")); }
    // True when `newer` is this item in the same state, its position only
    // moved on with the clock (within 1.5 s), so it need not be shown again.
    bool isSameTrack(const Track& newer) const;
    // Which track artwork was last asked for; "" for none.
    static QString artworkKey(const std::optional<Track>& track);
};
