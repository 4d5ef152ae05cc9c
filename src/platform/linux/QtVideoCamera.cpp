#include "platform/linux/QtVideoCamera.h"

#include <unistd.h>

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoSink>
#include <cerrno>

std::unique_ptr<VideoCamera> VideoCamera::createDefault() {
    return std::make_unique<QtVideoCamera>();
}

namespace {

// A frame of the capture: shown by a video output as it is, converted to a
// picture only when asked.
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

}  // namespace

class QtVideoCamera::Capture : public QObject {
public:
    explicit Capture(QtVideoCamera* owner) : m_owner(owner) {}

    // On the camera thread.
    void start() {
        if (!m_camera) {
            const QCameraDevice device = QMediaDevices::defaultVideoInput();
            if (device.isNull()) return;
            m_camera = new QCamera(device, this);
            m_camera->setCameraFormat(format640x480(device));
            m_sink = new QVideoSink(this);
            m_session = new QMediaCaptureSession(this);
            m_session->setCamera(m_camera);
            m_session->setVideoSink(m_sink);
            connect(m_sink, &QVideoSink::videoFrameChanged, this, &Capture::deliver,
                    Qt::DirectConnection);
            connect(m_camera, &QCamera::activeChanged, this, [this](bool active) {
                if (active) QMetaObject::invokeMethod(m_owner, &VideoCamera::started);
            });
        }
        m_camera->start();
    }

    void stop() {
        if (m_camera) m_camera->stop();
    }

private:
    static QCameraFormat format640x480(const QCameraDevice& device) {
        for (const QCameraFormat& format : device.videoFormats()) {
            if (format.resolution() == QSize(640, 480)) return format;
        }
        return {};
    }

    // On whichever thread the sink reports from: one frame at a time goes
    // to the main thread, the others are dropped.
    void deliver(const QVideoFrame& frame) {
        if (!frame.isValid() || m_inFlight.exchange(true)) return;
        const CameraFrame shared(std::make_shared<const VideoFrameSource>(frame));
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, shared, flag = &m_inFlight] {
            flag->store(false);
            emit owner->frameArrived(shared);
        });
    }

    QtVideoCamera* m_owner;
    QCamera* m_camera = nullptr;
    QVideoSink* m_sink = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    std::atomic<bool> m_inFlight = false;
};

QtVideoCamera::QtVideoCamera() {
    m_thread.setObjectName("brimlet.camera");
    m_capture = new Capture(this);
    m_capture->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_capture, &QObject::deleteLater);
    m_thread.start();
}

QtVideoCamera::~QtVideoCamera() {
    QMetaObject::invokeMethod(
        m_capture, [capture = m_capture] { capture->stop(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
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
    QMetaObject::invokeMethod(m_capture, [capture = m_capture] { capture->start(); });
}

void QtVideoCamera::stop() {
    QMetaObject::invokeMethod(m_capture, [capture = m_capture] { capture->stop(); });
}
