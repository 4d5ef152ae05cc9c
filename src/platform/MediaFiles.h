#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// What the media library reads from audio and video files. Every call
// blocks while it decodes: call it off the main thread.
class MediaFiles {
public:
    // Interleaved float samples with full scale 1.0.
    using AudioChunk =
        std::function<void(const float* samples, long frames, int channels, double rate)>;

    virtual ~MediaFiles() = default;
    static std::unique_ptr<MediaFiles> createDefault();

    // Decodes the file's audio from start to end into `chunk`. False when
    // the file holds no audio that can be decoded; a read error later ends
    // the reading, and what was read before it stands.
    virtual bool readAudio(const QString& path, const AudioChunk& chunk) = 0;
    // The length of the file's media, when it can be read and is finite.
    virtual std::optional<double> duration(const QString& path) = 0;
    // The video frame shown at `seconds`, no larger than `maxSize` and kept
    // in its shape; none for a file without video.
    virtual std::optional<QImage> frame(const QString& path, double seconds,
                                        const QSize& maxSize) = 0;
};
