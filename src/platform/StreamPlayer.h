#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// One item of the metadata a stream sends while it plays, such as its title.
struct TimedMetadataItem {
    static constexpr const char* kCommonTitleKey = "title";

    QString commonKey;   // "title" for the item's title, else "" or another key
    QString identifier;  // the item's own name in its format, "" when none
    std::optional<QString> text;

    bool operator==(const TimedMetadataItem&) const = default;
};
using TimedMetadataGroup = QList<TimedMetadataItem>;

// The internet radio's player of http and https audio streams, one at a time.
// Signals arrive on the main thread and only for the stream opened last.
class StreamPlayer : public QObject {
    Q_OBJECT
public:
    // Whether playback stands, waits for data or plays.
    enum class TimeControl { paused, waiting, playing };

    static std::unique_ptr<StreamPlayer> createDefault();

    // Replaces whatever played with `url` at `volume` (0–1); it waits for
    // data, then plays on its own, also after a stall.
    virtual void open(const QUrl& url, float volume) = 0;
    // Closes the stream; nothing more is heard of it.
    virtual void close() = 0;
    virtual void setVolume(float volume) = 0;
    virtual TimeControl timeControl() const = 0;

signals:
    void timeControlChanged();
    // The stream could not be opened or broke off; the time control then
    // turns paused.
    void failed();
    void metadataReceived(const QList<TimedMetadataGroup>& groups);
};
