#pragma once

#include <pulse/def.h>
#include <pulse/volume.h>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

struct pa_context;
struct pa_operation;
struct pa_threaded_mainloop;
struct pa_server_info;
struct pa_sink_info;
struct pa_source_info;
struct pa_source_output_info;
struct pa_sink_input_info;

// The one connection of this process to the PulseAudio server (also served by
// PipeWire). A subscription keeps a picture of the sinks, sources, recording
// and playing streams and defaults current on the connection's own thread; the output
// and input back ends read copies of it instead of asking the server.
class PulseServer : public QObject {
    Q_OBJECT
public:
    struct Sink {
        QString name;
        QString description;
        bool bluetooth = false;
        pa_cvolume volume{};
        bool muted = false;
    };
    struct Source {
        QString name;
        bool monitor = false;  // the monitor of an output
        pa_cvolume volume{};
        bool muted = false;
    };
    // A client's stream and the process behind it.
    struct Stream {
        bool corked = false;
        qint64 pid = 0;
        QString applicationId;
        QString program;
    };
    struct Recording : Stream {
        uint32_t source = 0;
    };
    // An application playing sound to an output.
    using Playback = Stream;
    struct Picture {
        bool loaded = false;  // every list arrived once
        QString defaultSink;
        QString defaultSource;
        QHash<uint32_t, Sink> sinks;
        QHash<uint32_t, Source> sources;  // by server index
        QHash<uint32_t, Recording> recordings;
        QHash<uint32_t, Playback> playbacks;
    };

    // The connection while anyone holds it; a new one once it broke.
    static std::shared_ptr<PulseServer> shared();
    ~PulseServer() override;

    Picture picture() const;
    // The server went away or refused us; `changed` announced it.
    bool broken() const;
    // Blocks until the first picture is complete, at most a short while the
    // first time and not at all later; false when it is not.
    bool waitUntilLoaded();

    // Sends a request without waiting for it; false when it cannot be made.
    bool send(const std::function<pa_operation*(pa_context*)>& request);
    // Sends a request that reports success and waits for its end. Blocks:
    // for worker queues only.
    bool run(const std::function<pa_operation*(pa_context*, void (*)(pa_context*, int, void*),
                                               void*)>& request);
    // Reads the source again and waits until the picture holds it. Blocks.
    bool refreshSource(const QByteArray& name);

signals:
    // The picture changed, or the connection broke; on the main thread.
    void changed();

private:
    PulseServer();
    void ask(pa_context* context);
    void listed();
    void notify();
    bool wait(pa_operation* operation);

    static void onState(pa_context* context, void* self);
    static void onEvent(pa_context* context, pa_subscription_event_type_t event, uint32_t index,
                        void* self);
    static void onServer(pa_context* context, const pa_server_info* info, void* self);
    static void onSink(pa_context* context, const pa_sink_info* info, int eol, void* self);
    static void onSource(pa_context* context, const pa_source_info* info, int eol, void* self);
    static void onRecording(pa_context* context, const pa_source_output_info* info, int eol,
                            void* self);
    static void onPlayback(pa_context* context, const pa_sink_input_info* info, int eol,
                           void* self);

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    mutable std::mutex m_lock;  // the picture
    std::condition_variable m_loadedOrBroken;
    Picture m_picture;
    int m_listsPending = 0;
    bool m_waitedOnce = false;
    std::atomic<bool> m_changePosted{false};
};
