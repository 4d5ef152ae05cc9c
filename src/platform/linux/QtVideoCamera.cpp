#include "platform/linux/QtVideoCamera.h"

#include <glib-object.h>
#include <unistd.h>

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>
#include <cerrno>
#include <cstring>

std::unique_ptr<VideoCamera> VideoCamera::createDefault() {
    return std::make_unique<QtVideoCamera>();
}

namespace {

// A frame of the camera in memory of our own: shown by a video output as it
// is, converted to a picture only when asked.
class VideoFrameSource : public CameraFrame::Source {
public:
    explicit VideoFrameSource(const QVideoFrame& frame) : m_frame(frame) {}

    QImage toImage() const override { return m_frame.toImage(); }

    void present(QObject* sink) const override {
        if (auto* videoSink = qobject_cast<QVideoSink*>(sink)) videoSink->setVideoFrame(m_frame);
    }

private:
    QVideoFrame m_frame;
};

// The frame's pixels copied, plane by plane, into a frame of the same
// format; invalid when the frame cannot be read.
QVideoFrame ownCopy(const QVideoFrame& frame) {
    QVideoFrame source(frame);
    if (!source.map(QVideoFrame::ReadOnly)) return {};
    QVideoFrame copy(source.surfaceFormat());
    if (!copy.map(QVideoFrame::WriteOnly)) {
        source.unmap();
        return {};
    }
    for (int plane = 0; plane < qMin(source.planeCount(), copy.planeCount()); ++plane) {
        const int from = source.bytesPerLine(plane);
        const int to = copy.bytesPerLine(plane);
        if (from <= 0 || to <= 0) continue;
        const int lines = qMin(source.mappedBytes(plane) / from, copy.mappedBytes(plane) / to);
        for (int line = 0; line < lines; ++line) {
            std::memcpy(copy.bits(plane) + qsizetype(line) * to,
                        source.bits(plane) + qsizetype(line) * from, size_t(qMin(from, to)));
        }
    }
    copy.unmap();
    source.unmap();
    return copy;
}

QCameraFormat format640x480(const QCameraDevice& device) {
    for (const QCameraFormat& format : device.videoFormats()) {
        if (format.resolution() == QSize(640, 480)) return format;
    }
    return {};
}

// PipeWire's camera source lends out buffers that the camera's own process
// shares with us, and takes them back (unmapped) whenever the stream is
// set up anew, also while a frame of them is still being converted inside
// the capture. Told to copy, it hands out frames of memory of its own.
gboolean copyPipeWireFrames(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
    if (count < 2 || !G_VALUE_HOLDS_OBJECT(&values[1])) return TRUE;
    auto* element = static_cast<GObject*>(g_value_get_object(&values[1]));
    if (element && std::strcmp(G_OBJECT_TYPE_NAME(element), "GstPipeWireSrc") == 0 &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(element), "always-copy"))
        g_object_set(element, "always-copy", TRUE, nullptr);
    return TRUE;
}

// Watches every element that the capture's pipelines take in; GStreamer has
// been started by then (the device list starts it).
void copyPipeWireFramesFromNowOn() {
    static bool watching = false;
    if (watching) return;
    const GType bin = g_type_from_name("GstBin");
    if (bin == 0) return;
    // Its signals exist once its class does; the class stays.
    g_type_class_ref(bin);
    const guint added = g_signal_lookup("element-added", bin);
    if (added == 0) return;
    g_signal_add_emission_hook(added, 0, copyPipeWireFrames, nullptr, nullptr);
    watching = true;
}

}  // namespace

QtVideoCamera::QtVideoCamera() = default;

QtVideoCamera::~QtVideoCamera() {
    if (m_camera) m_camera->stop();
}

bool QtVideoCamera::accessDenied() const {
    // Refused when the machine has camera nodes and the user may open none.
    const QStringList nodes = QDir("/dev").entryList({"video*"}, QDir::System);
    if (nodes.isEmpty()) return false;
    for (const QString& node : nodes) {
        const QByteArray path = QFile::encodeName("/dev/" + node);
        if (::access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES) return false;
    }
    return true;
}

void QtVideoCamera::start() {
    m_wanted = true;
    if (m_camera || open()) m_camera->start();
}

void QtVideoCamera::stop() {
    m_wanted = false;
    if (m_camera) m_camera->stop();
}

bool QtVideoCamera::open() {
    if (!m_devices) {
        // The device list fills in a moment after the first look: a camera
        // that shows up while one is wanted starts then. The list reports
        // its first change while the first look still holds it.
        m_devices = std::make_unique<QMediaDevices>();
        connect(
            m_devices.get(), &QMediaDevices::videoInputsChanged, this,
            [this] {
                if (m_wanted && !m_camera && open()) m_camera->start();
            },
            Qt::QueuedConnection);
    }
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return false;
    copyPipeWireFramesFromNowOn();
    m_sink = std::make_unique<QVideoSink>();
    m_camera = std::make_unique<QCamera>(device);
    m_camera->setCameraFormat(format640x480(device));
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtVideoCamera::deliver);
    connect(
        m_camera.get(), &QCamera::activeChanged, this,
        [this](bool active) {
            if (active) emit started();
        },
        Qt::QueuedConnection);
    return true;
}

void QtVideoCamera::deliver(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    const QVideoFrame copy = ownCopy(frame);
    if (copy.isValid())
        emit frameArrived(CameraFrame(std::make_shared<const VideoFrameSource>(copy)));
}
