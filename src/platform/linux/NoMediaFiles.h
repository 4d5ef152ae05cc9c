#pragma once

#include "platform/MediaFiles.h"

// Where the media module is missing: no file can be decoded.
class NoMediaFiles : public MediaFiles {
public:
    bool readAudio(const QString&, const AudioChunk&) override { return false; }
    std::optional<double> duration(const QString&) override { return std::nullopt; }
    std::optional<QImage> frame(const QString&, double, const QSize&) override {
        return std::nullopt;
    }
};
