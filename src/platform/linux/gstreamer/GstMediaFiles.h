#pragma once

#include "platform/MediaFiles.h"

// Audio and video files read through GStreamer's decoders.
class GstMediaFiles : public MediaFiles {
public:
    GstMediaFiles();

    bool readAudio(const QString& path, const AudioChunk& chunk) override;
    std::optional<double> duration(const QString& path) override;
    std::optional<QImage> frame(const QString& path, double seconds, const QSize& maxSize) override;
};
