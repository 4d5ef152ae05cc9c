#pragma once

#include <QByteArray>
#include <functional>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// Records one source of the PulseAudio server (also served by PipeWire) as
// interleaved 32-bit float stereo at 48 kHz, on the connection's own thread.
class PulseRecording {
public:
    using Sink = std::function<void(const float* samples, long frames, int channels, double rate)>;

    // `source` is a source name or "@DEFAULT_SOURCE@" / "@DEFAULT_MONITOR@";
    // blocks hold about `fragmentFrames` frames.
    PulseRecording(QByteArray source, QByteArray threadName, unsigned fragmentFrames);
    ~PulseRecording();
    PulseRecording(const PulseRecording&) = delete;
    PulseRecording& operator=(const PulseRecording&) = delete;

    // Returns at once; false when the server cannot be asked at all.
    bool start(Sink sink);
    void stop();

private:
    static void onContext(pa_context* context, void* self);
    static void onRead(pa_stream* stream, size_t bytes, void* self);

    const QByteArray m_source;
    const QByteArray m_threadName;
    const unsigned m_fragmentFrames;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    Sink m_sink;
};
