#pragma once

#include <mutex>

#include "platform/AudioStreams.h"

// Playing streams as the test sets them, each change announced; read from a
// worker queue.
class FakeAudioStreams : public AudioStreams {
public:
    void startWatching() override {}
    QList<PlayingStream> playingStreams() override {
        std::lock_guard lock(m_mutex);
        return m_streams;
    }
    void set(const QList<PlayingStream>& streams) {
        {
            std::lock_guard lock(m_mutex);
            m_streams = streams;
        }
        emit changed();
    }

private:
    std::mutex m_mutex;
    QList<PlayingStream> m_streams;
};
