#pragma once

#include "platform/OutputMonitor.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// Records the monitor of the PulseAudio server's default output (also
// served by PipeWire) on the connection's own thread.
class PulseOutputMonitor : public OutputMonitor {
public:
    ~PulseOutputMonitor() override;
    void start(Sink sink) override;
    void stop() override;

private:
    static void onContext(pa_context* context, void* self);
    static void onRead(pa_stream* stream, size_t bytes, void* self);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    Sink m_sink;
};
