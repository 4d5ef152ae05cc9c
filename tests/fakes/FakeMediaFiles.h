#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <vector>

#include "platform/MediaFiles.h"
#include "platform/Platform.h"

// Media files as the test describes them, by path. A path the test did not
// describe holds nothing that can be decoded.
class FakeMediaFiles : public MediaFiles {
public:
    struct Audio {
        std::vector<float> samples;  // interleaved
        int channels = 2;
        double rate = 48000;
    };

    // Installs a fresh fake in place of the media library; it lives as long
    // as the platform's other back ends.
    static FakeMediaFiles& install() {
        auto* fake = new FakeMediaFiles;
        Platform::install<MediaFiles>(std::unique_ptr<MediaFiles>(fake));
        return *fake;
    }

    bool readAudio(const QString& path, const AudioChunk& chunk) override {
        const auto found = audio.constFind(path);
        if (found == audio.cend()) return false;
        const long frames = static_cast<long>(found->samples.size()) / found->channels;
        chunk(found->samples.data(), frames, found->channels, found->rate);
        return true;
    }
    std::optional<double> duration(const QString& path) override {
        const auto found = durations.constFind(path);
        if (found == durations.cend()) return {};
        return *found;
    }
    std::optional<QImage> frame(const QString& path, double seconds, const QSize&) override {
        frameTimes.append(seconds);
        const auto found = frames.constFind(path);
        if (found == frames.cend()) return {};
        return *found;
    }

    QHash<QString, Audio> audio;
    QHash<QString, double> durations;
    QHash<QString, QImage> frames;
    QList<double> frameTimes;  // when each frame was asked for
};
