#pragma once

#include <mutex>

#include "platform/AudioStreams.h"

// Playing streams as the test sets them; read from a worker queue.
class FakeAudioStreams : public AudioStreams {
public:
    QList<PlayingStream> playingStreams() override {
        std::lock_guard lock(m_mutex);
        return m_streams;
    }
    void set(const QList<PlayingStream>& streams) {
        std::lock_guard lock(m_mutex);
        m_streams = streams;
    }

private:
    std::mutex m_mutex;
    QList<PlayingStream> m_streams;
};
