#include "mirror/CameraModel.h"

#include "mirror/BackgroundBlur.h"
#include "mirror/CameraSession.h"
#include "platform/Clock.h"
#include "platform/PersonSegmentation.h"
#include "platform/Platform.h"
#include "platform/VideoCamera.h"

namespace {

// The picture as a mirror shows it: flipped left to right.
QImage mirroredPicture(const CameraFrame& frame) {
    return frame.toImage().mirrored(true, false);
}

}  // namespace

CameraModel::CameraModel(QObject* parent)
    : QObject(parent), m_segmentation(Platform::get<PersonSegmentation>()) {}

CameraModel::~CameraModel() {
    stop();
}

bool CameraModel::blurAvailable() const {
    return m_segmentation.isAvailable();
}

void CameraModel::setPreviewSink(QObject* sink) {
    if (m_previewSink == sink) return;
    m_previewSink = sink;
    emit previewSinkChanged();
}

void CameraModel::setLivePictures(bool on) {
    if (on == m_livePictures) return;
    m_livePictures = on;
    if (!on && !m_live.isNull()) {
        m_live = {};
        emit liveChanged();
    }
    emit livePicturesChanged();
}

void CameraModel::setBlur(bool on) {
    m_blur = on && blurAvailable();
    if (!m_blur) setFrame({});
}

void CameraModel::start() {
    if (m_capturing) return;
    const bool denied = Platform::get<VideoCamera>().accessDenied();
    if (denied != m_denied) {
        m_denied = denied;
        emit deniedChanged();
    }
    if (denied) return;
    m_capturing = true;
    CameraSession& session = CameraSession::shared();
    connect(&session, &CameraSession::started, this, &CameraModel::setReady);
    connect(&session, &CameraSession::frameArrived, this, &CameraModel::processFrame);
    session.retain();
    if (session.isRunning()) setReady();
}

void CameraModel::stop() {
    if (!m_capturing) return;
    m_capturing = false;
    CameraSession& session = CameraSession::shared();
    disconnect(&session, nullptr, this, nullptr);
    // A frame in work belongs to the capture: the camera may stop only once
    // it is converted, or the conversion reads a closed capture's buffers.
    m_frames.drain();
    session.release();
}

void CameraModel::setReady() {
    if (m_ready) return;
    m_ready = true;
    emit readyChanged();
}

void CameraModel::processFrame(const CameraFrame& frame) {
    frame.present(m_previewSink);
    if (!m_blur && !m_livePictures) {
        snapshotIfDue(frame);
        return;
    }
    // One processed frame at a time; the others are dropped.
    if (m_framePending) return;
    m_framePending = true;
    PersonSegmentation* segmentation = m_blur ? &m_segmentation : nullptr;
    m_frames.run<QImage>(
        this,
        [frame, segmentation] {
            if (!segmentation) return mirroredPicture(frame);
            const QImage picture = frame.toImage();
            const QImage mask = segmentation->personMask(picture);
            return BackgroundBlur::compose(picture, mask).mirrored(true, false);
        },
        [this, blurred = m_blur](QImage image) { publishFrame(image, blurred); });
}

void CameraModel::snapshotIfDue(const CameraFrame& frame) {
    const double now = Platform::get<Clock>().uptime();
    if (m_lastSnapshot && now - *m_lastSnapshot <= kSnapshotInterval) return;
    m_lastSnapshot = now;
    m_frames.run<QImage>(
        this, [frame] { return mirroredPicture(frame); },
        [this](QImage image) {
            if (image.isNull()) return;
            m_snapshot = image;
            emit snapshotChanged();
        });
}

void CameraModel::publishFrame(const QImage& image, bool blurred) {
    m_framePending = false;
    if (image.isNull()) return;
    // A frame that was in work when its mode went off is not shown.
    if (blurred) {
        if (m_blur) setFrame(image);
    } else if (m_livePictures && !m_blur) {
        m_live = image;
        emit liveChanged();
    }
}

void CameraModel::setFrame(const QImage& image) {
    if (image.isNull() && m_frame.isNull()) return;
    m_frame = image;
    emit frameChanged();
}
