#include "platform/linux/gstreamer/GstVideoCamera.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/PlatformLog.h"
#include "platform/linux/VideoDeviceNodes.h"
#include "platform/linux/gstreamer/GstRuntime.h"

namespace {

// How long the camera's end waits for its pipelines to stop before it
// leaves them behind.
constexpr std::chrono::milliseconds kTeardownPatience{1500};

// What the mirror takes from a camera, best first: raw pixels at 640 × 480,
// else at the camera's own size; JPEG pictures (what many USB cameras send)
// only from a camera without raw pixels.
constexpr const char* kCameraCaps =
    "video/x-raw,width=640,height=480; video/x-raw; "
    "image/jpeg,width=640,height=480; image/jpeg";

// The frames as the mirror takes them: 32-bit pixels.
constexpr const char* kFrameCaps = "video/x-raw,format=BGRx";

}  // namespace

// Hands work from GStreamer's threads to an object on the main thread for as
// long as it is open; once closed, nothing more reaches the object.
class GstVideoCamera::Handover {
public:
    explicit Handover(QObject* target) : m_target(target) {}

    // Runs `work` with the object on the main thread, unless it is closed
    // or gone by then.
    void post(std::function<void(QObject*)> work) {
        std::lock_guard lock(m_mutex);
        if (!m_target) return;
        QMetaObject::invokeMethod(
            m_target, [target = m_target, work = std::move(work)] { work(target); },
            Qt::QueuedConnection);
    }
    void close() {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

    // Set while a frame is on its way to the main thread.
    std::atomic<bool> frameInFlight = false;

private:
    std::mutex m_mutex;
    QObject* m_target;
};

namespace {

using SharedHandover = std::shared_ptr<GstVideoCamera::Handover>;

void deleteHandover(gpointer data) {
    delete static_cast<SharedHandover*>(data);
}

// The sample's pixels as a picture that keeps the sample's buffer mapped
// until the last copy of the picture goes; null when they cannot be read.
QImage pictureOf(GstSample* sample) {
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (!caps || !buffer || !gst_video_info_from_caps(&info, caps)) return {};
    if (GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_BGRx) return {};
    auto* frame = new GstVideoFrame;
    if (!gst_video_frame_map(frame, &info, buffer, GST_MAP_READ)) {
        delete frame;
        return {};
    }
    return QImage(
        static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0)),
        GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame),
        GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0), QImage::Format_RGB32,
        [](void* mapped) {
            auto* held = static_cast<GstVideoFrame*>(mapped);
            gst_video_frame_unmap(held);
            delete held;
        },
        frame);
}

void setCaps(GstElement* element, const char* description) {
    GstCaps* caps = gst_caps_from_string(description);
    g_object_set(element, "caps", caps, nullptr);
    gst_caps_unref(caps);
}

// Has `source` copy the camera's frames only while `converter` passes them
// on as they are: a converted frame is in memory of its own already, and a
// copy of every frame costs more than the conversion.
void copyWhatPassesThrough(GstElement* source, GstElement* converter) {
    if (!g_object_class_find_property(G_OBJECT_GET_CLASS(source), "always-copy")) return;
    GstPad* input = gst_element_get_static_pad(converter, "sink");
    gst_pad_add_probe(
        input, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo* info, gpointer data) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            GstVideoInfo video;
            const bool passedOn = !gst_video_info_from_caps(&video, caps) ||
                                  GST_VIDEO_INFO_FORMAT(&video) == GST_VIDEO_FORMAT_BGRx;
            g_object_set(data, "always-copy", gboolean(passedOn), nullptr);
            return GST_PAD_PROBE_OK;
        },
        source, nullptr);
    gst_object_unref(input);
}

// The factory of the element that reads `device`.
QByteArray factoryOf(GstElement* element) {
    GstElementFactory* factory = gst_element_get_factory(element);
    return factory ? QByteArray(GST_OBJECT_NAME(factory)) : QByteArray();
}

// The source of the default camera among `devices`: PipeWire's default
// camera when PipeWire lists one (the camera may be shared there), else the
// first Video4Linux camera. Null without a camera; else a reference of the
// caller's.
GstElement* defaultCameraSource(GList* devices) {
    GstElement* fallback = nullptr;
    for (GList* item = devices; item; item = item->next) {
        GstElement* element = gst_device_create_element(GST_DEVICE(item->data), nullptr);
        if (!element) continue;
        element = GST_ELEMENT(gst_object_ref_sink(element));
        if (factoryOf(element) == "pipewiresrc") {
            gst_object_unref(element);
            if (fallback) gst_object_unref(fallback);
            GstElement* source = gst_element_factory_make("pipewiresrc", nullptr);
            if (!source) return nullptr;
            // Its buffers are shared with the camera's process, which takes
            // them back whenever the stream is set up anew: copied, a frame
            // may outlive the stream (see copyWhatPassesThrough).
            g_object_set(source, "always-copy", TRUE, nullptr);
            return GST_ELEMENT(gst_object_ref_sink(source));
        }
        if (!fallback)
            fallback = element;
        else
            gst_object_unref(element);
    }
    return fallback;
}

}  // namespace

// Runs the camera's work with GStreamer (pipelines' state changes, looks
// for cameras) one job after another on a thread of its own, which lives
// while there is work. The thread shares it, so the camera may go while a
// job hangs.
class GstVideoCamera::Worker : public std::enable_shared_from_this<Worker> {
public:
    void run(std::function<void()> job) {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (m_running) return;
        m_running = true;
        std::thread([self = shared_from_this()] { self->work(); }).detach();
    }

    // Sets `pipeline`'s state; takes over a reference to it.
    void setState(GstElement* pipeline, GstState state) {
        run([pipeline, state] {
            gst_element_set_state(pipeline, state);
            gst_object_unref(pipeline);
        });
    }

    bool waitUntilDone(std::chrono::milliseconds patience) {
        std::unique_lock lock(m_mutex);
        return m_done.wait_for(lock, patience, [this] { return !m_running; });
    }

private:
    void work() {
        std::unique_lock lock(m_mutex);
        while (!m_jobs.empty()) {
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            // What the job holds goes here, not under the lock.
            job = nullptr;
            lock.lock();
        }
        m_running = false;
        m_done.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;
};

// The machine's cameras as GStreamer's device monitor lists them; asked on
// the worker only, as a look may wait for PipeWire.
class GstVideoCamera::Finder {
public:
    ~Finder() {
        stopWatching();
        if (m_monitor) gst_object_unref(m_monitor);
    }

    // The source of the default camera; null without one.
    GstElement* find() {
        GList* devices = gst_device_monitor_get_devices(monitor());
        GstElement* source = defaultCameraSource(devices);
        g_list_free_full(devices, gst_object_unref);
        return source;
    }

    // Tells the camera of `handover` of each camera that comes, until
    // stopWatching().
    void watch(const SharedHandover& handover) {
        if (m_watching) return;
        GstBus* bus = gst_device_monitor_get_bus(monitor());
        gst_bus_set_sync_handler(
            bus,
            [](GstBus*, GstMessage* message, gpointer data) {
                if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_DEVICE_ADDED) {
                    (*static_cast<SharedHandover*>(data))->post([](QObject* camera) {
                        static_cast<GstVideoCamera*>(camera)->lookAgain();
                    });
                }
                return GST_BUS_DROP;
            },
            new SharedHandover(handover), deleteHandover);
        gst_object_unref(bus);
        m_watching = gst_device_monitor_start(m_monitor);
    }

    void stopWatching() {
        if (!m_monitor) return;
        if (m_watching) gst_device_monitor_stop(m_monitor);
        m_watching = false;
        GstBus* bus = gst_device_monitor_get_bus(m_monitor);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
    }

private:
    GstDeviceMonitor* monitor() {
        if (!m_monitor) {
            m_monitor = gst_device_monitor_new();
            GstCaps* caps = gst_caps_from_string("video/x-raw; image/jpeg");
            gst_device_monitor_add_filter(m_monitor, "Video/Source", caps);
            gst_caps_unref(caps);
        }
        return m_monitor;
    }

    GstDeviceMonitor* m_monitor = nullptr;
    bool m_watching = false;
};

// One run of the camera: its pipeline from start to stop. Frames and the
// pipeline's failures reach the camera on the main thread through it. It is
// ended, then deleted later, as it may end within one of its own hand-overs.
class GstVideoCamera::Capture : public QObject {
public:
    // Takes over a reference to `source`.
    Capture(GstElement* source, GstVideoCamera& camera)
        : QObject(&camera),
          m_camera(camera),
          m_worker(camera.m_worker),
          m_handover(std::make_shared<Handover>(this)) {
        m_pipeline = gst_pipeline_new("brimlet-camera");
        GstElement* choice = gst_element_factory_make("capsfilter", nullptr);
        GstElement* decode = gst_element_factory_make("decodebin", nullptr);
        GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
        GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
        GstElement* sink = gst_element_factory_make("appsink", nullptr);
        if (!choice || !decode || !convert || !filter || !sink) {
            gst_object_unref(source);
            for (GstElement* element : {choice, decode, convert, filter, sink})
                if (element) gst_object_unref(gst_object_ref_sink(element));
            failLater("GStreamer lacks decodebin, videoconvert or appsink");
            return;
        }
        setCaps(choice, kCameraCaps);
        // Raw pixels pass the decoder as they are; it decodes the rest into
        // pixels in memory the converter reads.
        setCaps(decode, "video/x-raw");
        setCaps(filter, kFrameCaps);
        // The newest frame only, pulled at once, never held for the clock.
        g_object_set(sink, "sync", FALSE, "max-buffers", 1u, "drop", TRUE, nullptr);
        gst_bin_add_many(GST_BIN(m_pipeline), source, choice, decode, convert, filter, sink,
                         nullptr);
        gst_object_unref(source);
        if (!gst_element_link_many(source, choice, decode, nullptr) ||
            !gst_element_link_many(convert, filter, sink, nullptr)) {
            failLater("the camera's frames cannot be converted");
            return;
        }
        // The decoder's output appears once it knows what the camera sends;
        // unlinked, the stream stops with an error, which ends the capture.
        g_signal_connect(decode, "pad-added",
                         G_CALLBACK(+[](GstElement*, GstPad* pad, GstElement* converter) {
                             GstPad* input = gst_element_get_static_pad(converter, "sink");
                             if (!gst_pad_is_linked(input)) gst_pad_link(pad, input);
                             gst_object_unref(input);
                         }),
                         convert);
        copyWhatPassesThrough(source, convert);

        GstAppSinkCallbacks callbacks{};
        callbacks.new_sample = [](GstAppSink* appSink, gpointer data) {
            const SharedHandover& handover = *static_cast<SharedHandover*>(data);
            GstSample* sample = gst_app_sink_pull_sample(appSink);
            if (!sample) return GST_FLOW_OK;
            // A frame that comes while the last one is being handed over
            // is dropped.
            if (handover->frameInFlight.exchange(true)) {
                gst_sample_unref(sample);
                return GST_FLOW_OK;
            }
            const QImage picture = pictureOf(sample);
            gst_sample_unref(sample);
            if (picture.isNull()) {
                // Nothing is on its way: the next frame may go.
                handover->frameInFlight = false;
                return GST_FLOW_OK;
            }
            handover->post(
                [picture](QObject* capture) { static_cast<Capture*>(capture)->deliver(picture); });
            return GST_FLOW_OK;
        };
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new SharedHandover(m_handover),
                                   deleteHandover);

        GstBus* bus = gst_element_get_bus(m_pipeline);
        gst_bus_set_sync_handler(
            bus,
            [](GstBus*, GstMessage* message, gpointer data) {
                const SharedHandover& handover = *static_cast<SharedHandover*>(data);
                if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
                    GError* error = nullptr;
                    gst_message_parse_error(message, &error, nullptr);
                    fail(*handover, QString::fromUtf8(error ? error->message : "unknown error"));
                    g_clear_error(&error);
                } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
                    fail(*handover, "the camera's stream ended");
                }
                return GST_BUS_DROP;
            },
            new SharedHandover(m_handover), deleteHandover);
        gst_object_unref(bus);
        m_worker->setState(GST_ELEMENT(gst_object_ref(m_pipeline)), GST_STATE_PLAYING);
    }

    ~Capture() override { end(); }

    // Lets the pipeline go: nothing of it reaches the camera any more.
    void end() {
        if (!m_pipeline) return;
        m_handover->close();
        m_worker->setState(m_pipeline, GST_STATE_NULL);
        m_pipeline = nullptr;
    }

private:
    static void fail(Handover& handover, const QString& why) {
        handover.post([why](QObject* target) {
            auto* capture = static_cast<Capture*>(target);
            capture->m_camera.handleFailure(capture, why);
        });
    }
    void failLater(const QString& why) { fail(*m_handover, why); }

    void deliver(const QImage& picture) {
        // The next frame may come while this one is handed on.
        m_handover->frameInFlight = false;
        if (!m_started) {
            m_started = true;
            emit m_camera.started();
        }
        // Those told may have stopped the camera.
        if (m_camera.m_capture == this) emit m_camera.frameArrived(CameraFrame(picture));
    }

    GstVideoCamera& m_camera;
    std::shared_ptr<Worker> m_worker;
    SharedHandover m_handover;
    GstElement* m_pipeline;
    bool m_started = false;
};

GstVideoCamera::GstVideoCamera()
    : m_worker(std::make_shared<Worker>()),
      m_finder(std::make_shared<Finder>()),
      m_handover(std::make_shared<Handover>(this)) {
    ensureGstreamer();
}

GstVideoCamera::~GstVideoCamera() {
    m_handover->close();
    stopWatching();
    endCapture();
    // The finder goes on the worker, after the jobs before it.
    m_worker->run([finder = std::move(m_finder)] {});
    if (!m_worker->waitUntilDone(kTeardownPatience))
        qCWarning(lcPlatform) << "the camera does not stop: its pipeline is left behind";
}

bool GstVideoCamera::accessDenied() const {
    return VideoDeviceNodes::allClosedToUser();
}

void GstVideoCamera::start() {
    m_wanted = true;
    if (!m_capture && !m_watching) lookAgain();
}

void GstVideoCamera::stop() {
    m_wanted = false;
    stopWatching();
    endCapture();
}

void GstVideoCamera::endCapture() {
    if (!m_capture) return;
    m_capture->end();
    m_capture->deleteLater();
    m_capture = nullptr;
}

void GstVideoCamera::lookAgain() {
    if (m_wanted && !m_capture && !m_looking) lookForCamera(false);
}

void GstVideoCamera::lookForCamera(bool watch) {
    m_looking = true;
    m_worker->run([finder = m_finder, handover = m_handover, watch] {
        if (watch) finder->watch(handover);
        const std::shared_ptr<GstElement> source(finder->find(), [](GstElement* element) {
            if (element) gst_object_unref(element);
        });
        handover->post([source](QObject* camera) {
            static_cast<GstVideoCamera*>(camera)->cameraFound(source.get());
        });
    });
}

void GstVideoCamera::cameraFound(GstElement* source) {
    m_looking = false;
    if (!m_wanted || m_capture) return;
    if (source) {
        stopWatching();
        m_capture = new Capture(GST_ELEMENT(gst_object_ref(source)), *this);
    } else if (!m_watching) {
        // Waits for a camera to come; one may have come since the look.
        m_watching = true;
        lookForCamera(true);
    }
}

void GstVideoCamera::stopWatching() {
    if (!m_watching) return;
    m_watching = false;
    m_worker->run([finder = m_finder] { finder->stopWatching(); });
}

void GstVideoCamera::handleFailure(Capture* capture, const QString& why) {
    if (capture != m_capture) return;
    qCWarning(lcPlatform) << "the camera stopped:" << why;
    m_wanted = false;
    endCapture();
    emit failed();
}
