/*
 * Keeps one connection to the sound server and a picture of its sinks, sources and streams, which
 * callers copy instead of asking the server. PulseAudio's own thread fills it: onState()
 * subscribes and requests all lists, onEvent() requests single objects again, and the answer
 * callbacks store the results under m_lock. listed() ends each answer, marks the first full
 * picture as loaded and has changed() announced through the event loop. Other threads make
 * requests through send(), run() and refreshSource(), which take the loop's lock.
 */
#include "platform/linux/PulseServer.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>

namespace {

constexpr char kClientName[] = "Brimlet";
constexpr auto kFirstLoadWait = std::chrono::seconds(3);
// Must equal the number of requests in ask(), since each of them ends in one call of listed().
constexpr int kLists = 5;  // server, sinks, sources, recording and playing streams

QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}

QString proplistText(const pa_proplist* list, const char* key) {
    return text(pa_proplist_gets(list, key));
}

// Holds the connection's thread while a request is made from another one.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        pa_threaded_mainloop_lock(m_loop);
    }
    // Released by scope, so the early returns of the request methods cannot leave the loop's
    // thread blocked.
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }

private:
    pa_threaded_mainloop* m_loop;
};

// Gives up only our reference; the operation still runs and calls back. It is null when the
// request could not be made.
void forget(pa_operation* operation) {
    if (operation) pa_operation_unref(operation);
}

// The stream's state and the process it names.
template <class Info>
void readStream(const Info* info, PulseServer::Stream& stream) {
    stream.corked = info->corked;
    // A missing or unreadable process id becomes 0, which the users of the picture take as
    // unknown.
    stream.pid = proplistText(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).toLongLong();
    stream.applicationId = proplistText(info->proplist, PA_PROP_APPLICATION_ID);
    stream.program = proplistText(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
}

}  // namespace

// The static weak pointer does not keep the connection alive; its users do. A broken one is
// replaced for new callers while earlier holders keep theirs until they let go. The lock covers
// check and creation, so two threads asking at once get the same connection.
std::shared_ptr<PulseServer> PulseServer::shared() {
    static std::mutex lock;
    static std::weak_ptr<PulseServer> current;
    std::lock_guard guard(lock);
    auto server = current.lock();
    if (!server || server->broken()) {
        server = std::shared_ptr<PulseServer>(new PulseServer);
        current = server;
    }
    return server;
}

PulseServer::PulseServer() {
    // Changes are announced through the main thread's event loop.
    if (QCoreApplication::instance()) moveToThread(QCoreApplication::instance()->thread());
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop) return;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), kClientName);
    if (!m_context) return;
    pa_context_set_state_callback(m_context, &PulseServer::onState, this);
    pa_context_set_subscribe_callback(m_context, &PulseServer::onEvent, this);
    // NOFAIL: a server that comes up after us is still found.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFAIL, nullptr) < 0) return;
    // Started last: until here no other thread touches the context, so the callbacks are set and
    // the connection begun without the loop's lock.
    pa_threaded_mainloop_start(m_loop);
}

PulseServer::~PulseServer() {
    if (!m_loop) return;
    // Once the thread has ended, no callback can reach this object and the context can be taken
    // down without the lock.
    pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        // Our own disconnection is no news.
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_free(m_loop);
}

// A context that is still connecting, or waiting for a server to appear, does not count as broken.
bool PulseServer::broken() const {
    if (!m_context) return true;
    const pa_context_state_t state = pa_context_get_state(m_context);
    return state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED;
}

// Returns a copy, so that callers can walk it without the lock while the loop's thread goes on
// changing the original. Qt's containers share their data until one side writes, which keeps the
// copy cheap.
PulseServer::Picture PulseServer::picture() const {
    std::lock_guard guard(m_lock);
    return m_picture;
}

bool PulseServer::waitUntilLoaded() {
    std::unique_lock guard(m_lock);
    // Only the first caller waits, for up to 3 seconds; an absent server thus delays one call per
    // connection and not each. The flag is set before the wait releases the lock, so a second
    // thread calling meanwhile gets false at once.
    if (!m_waitedOnce) {
        m_waitedOnce = true;
        m_loadedOrBroken.wait_for(guard, kFirstLoadWait,
                                  [this] { return m_picture.loaded || broken(); });
    }
    return m_picture.loaded;
}

void PulseServer::onState(pa_context* context, void* self) {
    auto* server = static_cast<PulseServer*>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        // Subscribes before asking for the lists, so that a change made between the two still
        // brings an event.
        forget(pa_context_subscribe(
            context,
            pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                   PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT |
                                   PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER),
            nullptr, nullptr));
        server->ask(context);
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        {
            // Notifying under the lock keeps the wakeup from falling between a waiter's check of
            // broken() and its going to sleep, where it would be lost.
            std::lock_guard guard(server->m_lock);
            server->m_loadedOrBroken.notify_all();
        }
        server->notify();
    }
    // Requests waiting on the connection see a broken one end.
    pa_threaded_mainloop_signal(server->m_loop, 0);
}

void PulseServer::ask(pa_context* context) {
    {
        std::lock_guard guard(m_lock);
        m_listsPending = kLists;
    }
    forget(pa_context_get_server_info(context, &PulseServer::onServer, this));
    forget(pa_context_get_sink_info_list(context, &PulseServer::onSink, this));
    forget(pa_context_get_source_info_list(context, &PulseServer::onSource, this));
    forget(pa_context_get_source_output_info_list(context, &PulseServer::onRecording, this));
    forget(pa_context_get_sink_input_info_list(context, &PulseServer::onPlayback, this));
}

void PulseServer::onEvent(pa_context* context, pa_subscription_event_type_t event, uint32_t index,
                          void* self) {
    auto* server = static_cast<PulseServer*>(self);
    const int facility = event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    // A removed object can no longer be queried, so its entry is dropped here by index. New and
    // changed objects are both requested by index, and the answer inserts or replaces the entry.
    if ((event & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
        {
            std::lock_guard guard(server->m_lock);
            if (facility == PA_SUBSCRIPTION_EVENT_SINK) server->m_picture.sinks.remove(index);
            if (facility == PA_SUBSCRIPTION_EVENT_SOURCE) server->m_picture.sources.remove(index);
            if (facility == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT)
                server->m_picture.recordings.remove(index);
            if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT)
                server->m_picture.playbacks.remove(index);
        }
        server->notify();
        return;
    }
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER)
        forget(pa_context_get_server_info(context, &PulseServer::onServer, self));
    else if (facility == PA_SUBSCRIPTION_EVENT_SINK)
        forget(pa_context_get_sink_info_by_index(context, index, &PulseServer::onSink, self));
    else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE)
        forget(pa_context_get_source_info_by_index(context, index, &PulseServer::onSource, self));
    else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT)
        forget(pa_context_get_source_output_info(context, index, &PulseServer::onRecording, self));
    else if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT)
        forget(pa_context_get_sink_input_info(context, index, &PulseServer::onPlayback, self));
}

void PulseServer::onServer(pa_context*, const pa_server_info* info, void* self) {
    auto* server = static_cast<PulseServer*>(self);
    // A failed request comes without info: the old names stay, but the answer still counts as
    // ended.
    if (info) {
        std::lock_guard guard(server->m_lock);
        server->m_picture.defaultSink = text(info->default_sink_name);
        server->m_picture.defaultSource = text(info->default_source_name);
    }
    server->listed();
}

void PulseServer::onSink(pa_context*, const pa_sink_info* info, int eol, void* self) {
    auto* server = static_cast<PulseServer*>(self);
    // Called once for each sink and once more with `eol` set, negative on an error. That last call
    // carries no sink and ends the answer.
    if (eol || !info) return server->listed();
    Sink sink;
    sink.name = text(info->name);
    sink.description = info->description ? text(info->description) : sink.name;
    sink.bluetooth = proplistText(info->proplist, PA_PROP_DEVICE_BUS) == "bluetooth";
    sink.volume = info->volume;
    sink.muted = info->mute;
    std::lock_guard guard(server->m_lock);
    server->m_picture.sinks.insert(info->index, sink);
}

void PulseServer::onSource(pa_context*, const pa_source_info* info, int eol, void* self) {
    auto* server = static_cast<PulseServer*>(self);
    if (eol || !info) return server->listed();
    Source source;
    source.name = text(info->name);
    // A real input belongs to no sink; only the monitor of an output names one.
    source.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
    source.volume = info->volume;
    source.muted = info->mute;
    std::lock_guard guard(server->m_lock);
    server->m_picture.sources.insert(info->index, source);
}

void PulseServer::onRecording(pa_context*, const pa_source_output_info* info, int eol, void* self) {
    auto* server = static_cast<PulseServer*>(self);
    if (eol || !info) return server->listed();
    Recording recording;
    recording.source = info->source;
    readStream(info, recording);
    std::lock_guard guard(server->m_lock);
    server->m_picture.recordings.insert(info->index, recording);
}

void PulseServer::onPlayback(pa_context*, const pa_sink_input_info* info, int eol, void* self) {
    auto* server = static_cast<PulseServer*>(self);
    if (eol || !info) return server->listed();
    Playback playback;
    readStream(info, playback);
    std::lock_guard guard(server->m_lock);
    server->m_picture.playbacks.insert(info->index, playback);
}

// The end of an answer: the first full picture counts as loaded, and every
// answer is announced.
void PulseServer::listed() {
    {
        std::lock_guard guard(m_lock);
        // Five answers take the count from 5 to 0. Later answers, to events or refreshSource(),
        // find it at 0 and leave it there.
        if (m_listsPending > 0 && --m_listsPending == 0) {
            m_picture.loaded = true;
            m_loadedOrBroken.notify_all();
        }
    }
    // Outside the block, so m_lock is free again; the signal after it wakes a thread in wait(),
    // whose operation may be the one that just ended.
    notify();
    pa_threaded_mainloop_signal(m_loop, 0);
}

void PulseServer::notify() {
    // One announcement at a time: a burst of answers makes one.
    if (m_changePosted.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a change that arrives while the listeners run posts
            // another announcement and is not lost.
            m_changePosted = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

bool PulseServer::send(const std::function<pa_operation*(pa_context*)>& request) {
    if (!m_loop || !m_context) return false;
    LoopLock lock(m_loop);
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) return false;
    pa_operation* operation = request(m_context);
    forget(operation);
    // True means that the request was handed over, not that the server carried it out; run() waits
    // for that result.
    return operation != nullptr;
}

// To be called with the loop's lock held, and not on the loop's thread:
// pa_threaded_mainloop_wait() releases the lock while it sleeps, which lets the callbacks run. Any
// signal can wake it, hence the loop around it. The operation's reference is released here.
bool PulseServer::wait(pa_operation* operation) {
    if (!operation) return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        pa_threaded_mainloop_wait(m_loop);
    const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    if (!done) pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return done;
}

bool PulseServer::run(
    const std::function<pa_operation*(pa_context*, void (*)(pa_context*, int, void*), void*)>&
        request) {
    if (!m_loop || !m_context) return false;
    struct Outcome {
        pa_threaded_mainloop* loop;
        bool success = false;
    } outcome{m_loop};
    LoopLock lock(m_loop);
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) return false;
    // The callback writes to `outcome` on this stack. That holds because wait() returns only once
    // the operation is finished or cancelled, and a cancelled one no longer calls back.
    const bool done = wait(request(
        m_context,
        [](pa_context*, int success, void* data) {
            auto* o = static_cast<Outcome*>(data);
            o->success = success != 0;
            pa_threaded_mainloop_signal(o->loop, 0);
        },
        &outcome));
    return done && outcome.success;
}

bool PulseServer::refreshSource(const QByteArray& name) {
    if (!m_loop || !m_context) return false;
    LoopLock lock(m_loop);
    if (pa_context_get_state(m_context) != PA_CONTEXT_READY) return false;
    // onSource() stores the answer before its final call signals this thread, so on true picture()
    // already holds the reread source.
    return wait(pa_context_get_source_info_by_name(m_context, name.constData(),
                                                   &PulseServer::onSource, this));
}
