#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// One process that is sending sound to an output right now.
struct PlayingStream {
    qint64 pid = 0;           // 0 when the stream names none
    QList<qint64> ancestors;  // parent first
    QString applicationId;    // the application the stream names, "" when none

    bool operator==(const PlayingStream&) const = default;
};

// The sound server's playing streams. Reading blocks on the server: call it
// on a worker queue.
class AudioStreams : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<AudioStreams> createDefault();

    // From now on `changed` follows the streams, on the main thread. Call it
    // on the main thread.
    virtual void startWatching() = 0;
    // In the order the server lists them; paused (corked) streams left out.
    virtual QList<PlayingStream> playingStreams() = 0;

signals:
    // The streams may have changed.
    void changed();
};
