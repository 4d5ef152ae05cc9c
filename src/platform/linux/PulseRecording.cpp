/*
 * Connects to the sound server on a thread of its own and passes each recorded block to a sink.
 * start() only launches that thread; once the context is ready, onContext() creates the stream
 * there and onRead() delivers its data. The sink runs on that thread too, so it must not call
 * stop(), which waits for the thread to end.
 */
#include "platform/linux/PulseRecording.h"

#include <pulse/pulseaudio.h>

namespace {

constexpr pa_sample_spec kSpec{PA_SAMPLE_FLOAT32LE, 48000, 2};
constexpr uint32_t kFrameBytes = 2 * sizeof(float);

}  // namespace

PulseRecording::PulseRecording(QByteArray source, QByteArray threadName, unsigned fragmentFrames)
    : m_source(std::move(source)),
      m_threadName(std::move(threadName)),
      m_fragmentFrames(fragmentFrames) {}

PulseRecording::~PulseRecording() {
    stop();
}

bool PulseRecording::start(Sink sink) {
    stop();
    // Stored before the thread starts, so onRead() can use it without a lock.
    m_sink = std::move(sink);
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) return false;
    pa_threaded_mainloop_set_name(m_loop, m_threadName.constData());
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Brimlet");
    if (!m_context) {
        stop();
        return false;
    }
    pa_context_set_state_callback(m_context, &PulseRecording::onContext, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(m_loop) < 0) {
        stop();
        return false;
    }
    return true;
}

void PulseRecording::stop() {
    // The thread ends first: after that no callback runs, and the rest is released without the
    // loop's lock. The null checks let this serve a start() that failed half way and a repeated
    // stop().
    if (m_loop) pa_threaded_mainloop_stop(m_loop);
    if (m_stream) {
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
    m_sink = nullptr;
}

void PulseRecording::onContext(pa_context* context, void* data) {
    auto* self = static_cast<PulseRecording*>(data);
    if (pa_context_get_state(context) != PA_CONTEXT_READY || self->m_stream) return;
    self->m_stream = pa_stream_new(context, "Brimlet", &kSpec, nullptr);
    if (!self->m_stream) return;
    pa_stream_set_read_callback(self->m_stream, &PulseRecording::onRead, self);
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    // In bytes: 480 frames of 8 bytes make 3840, which is 10 ms at 48 kHz.
    attr.fragsize = self->m_fragmentFrames * kFrameBytes;
    pa_stream_connect_record(self->m_stream, self->m_source.constData(), &attr,
                             PA_STREAM_ADJUST_LATENCY);
}

void PulseRecording::onRead(pa_stream* stream, size_t, void* data) {
    auto* self = static_cast<PulseRecording*>(data);
    const void* samples = nullptr;
    size_t bytes = 0;
    if (pa_stream_peek(stream, &samples, &bytes) < 0) return;
    // A hole in the stream comes without data; it is dropped all the same.
    if (samples && bytes >= kFrameBytes && self->m_sink)
        self->m_sink(static_cast<const float*>(samples), long(bytes / kFrameBytes), 2,
                     double(kSpec.rate));
    // Only after the sink has returned, because dropping the fragment invalidates `samples`. Zero
    // bytes mean that nothing was peeked and nothing may be dropped.
    if (bytes > 0) pa_stream_drop(stream);
}
