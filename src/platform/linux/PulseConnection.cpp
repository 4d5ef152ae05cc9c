/*
 * Drives a private main loop on the calling thread, with no thread of its own. The constructor
 * iterates it until the context is ready or has failed, and wait() does so for a single operation.
 * Callbacks therefore run inside these calls, on the caller's thread.
 */
#include "platform/linux/PulseConnection.h"

#include <pulse/pulseaudio.h>

PulseConnection::PulseConnection(const QByteArray& clientName) {
    m_loop = pa_mainloop_new();
    if (!m_loop) return;
    m_context = pa_context_new(pa_mainloop_get_api(m_loop), clientName.constData());
    if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY) {
            m_connected = true;
            return;
        }
        if (!PA_CONTEXT_IS_GOOD(state)) return;
        if (pa_mainloop_iterate(m_loop, 1, nullptr) < 0) return;
    }
}

PulseConnection::~PulseConnection() {
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    if (m_loop) pa_mainloop_free(m_loop);
}

bool PulseConnection::wait(pa_operation* operation) {
    if (!operation) return false;
    bool ok = true;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
        if (pa_mainloop_iterate(m_loop, 1, nullptr) < 0 ||
            !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context))) {
            ok = false;
            break;
        }
    }
    // Takes over the caller's reference: an unfinished operation is cancelled, so its callback
    // cannot run later on data that is gone, and is released either way.
    if (ok) ok = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    if (!ok) pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return ok;
}
