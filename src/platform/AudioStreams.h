#pragma once

#include <QList>
#include <QString>
#include <memory>

// One process that is sending sound to an output right now.
struct PlayingStream {
    qint64 pid = 0;           // 0 when the stream names none
    QList<qint64> ancestors;  // parent first
    QString applicationId;    // the application the stream names, "" when none

    bool operator==(const PlayingStream&) const = default;
};

// The sound server's playing streams. Blocks on the server: call it on a
// worker queue.
class AudioStreams {
public:
    virtual ~AudioStreams() = default;
    static std::unique_ptr<AudioStreams> createDefault();

    // In the order the server lists them; paused (corked) streams left out.
    virtual QList<PlayingStream> playingStreams() = 0;
};
