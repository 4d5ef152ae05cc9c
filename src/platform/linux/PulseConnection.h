#pragma once

#include <QByteArray>
#include <functional>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

// A blocking client of the PulseAudio server (also served by PipeWire): it
// connects on construction and runs each operation to its end. For worker
// queues only; one connection per thread.
class PulseConnection {
public:
    // Connects to the server of the environment (PULSE_SERVER, else the
    // user's default).
    explicit PulseConnection(const QByteArray& clientName);
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    bool isConnected() const { return m_connected; }
    pa_context* context() const { return m_context; }

    // Runs the main loop until the operation is done; false when it could
    // not be started or the connection broke meanwhile.
    bool wait(pa_operation* operation);

private:
    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_connected = false;
};
