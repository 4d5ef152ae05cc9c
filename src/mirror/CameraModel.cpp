/*
 * Turns the shared camera session's frames into pictures for one view. While capturing, frames
 * enter processFrame(), which in plain mode may queue a still and then, if no frame is pending,
 * queues either a plain conversion or the mask and blur work. publishFrame() takes the result,
 * frees the way for the next frame and stores the picture for the current mode. start() and stop()
 * hold and give back one share of the session, guarded by m_capturing.
 */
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
    // Without this a destroyed model would keep its share of the session and the camera would stay
    // on.
    stop();
}

bool CameraModel::blurAvailable() const {
    return m_segmentation.isAvailable();
}

void CameraModel::setBlur(bool on) {
    m_blur = on && blurAvailable();
    if (!m_blur) setFrame({});
}

void CameraModel::start() {
    if (m_capturing) return;
    // Asked at each start, so m_denied can change between two starts; a refused start takes no
    // share of the session.
    const bool denied = Platform::get<VideoCamera>().accessDenied();
    if (denied != m_denied) {
        m_denied = denied;
        emit deniedChanged();
    }
    if (denied) return;
    m_capturing = true;
    CameraSession& session = CameraSession::shared();
    connect(&session, &CameraSession::started, this, [this] {
        setFailed(false);
        setReady(true);
    });
    connect(&session, &CameraSession::failed, this, [this] {
        setReady(false);
        setFailed(true);
    });
    connect(&session, &CameraSession::frameArrived, this, &CameraModel::processFrame);
    // Cleared before retain(), or a failure signalled during that call would be wiped. The
    // connections are made first for the same reason.
    setFailed(false);
    session.retain();
    // A session already running for another mirror does not emit started again, so its state is
    // read directly.
    if (session.isRunning()) setReady(true);
}

void CameraModel::stop() {
    if (!m_capturing) return;
    m_capturing = false;
    CameraSession& session = CameraSession::shared();
    // Disconnected before the drain so that no further frame can join the queue.
    disconnect(&session, nullptr, this, nullptr);
    // A frame in work belongs to the capture: the camera may stop only once
    // it is converted, or the conversion reads a closed capture's buffers.
    m_frames.drain();
    session.release();
}

void CameraModel::setReady(bool ready) {
    if (m_ready == ready) return;
    m_ready = ready;
    emit readyChanged();
}

void CameraModel::setFailed(bool failed) {
    if (m_failed == failed) return;
    m_failed = failed;
    emit failedChanged();
}

void CameraModel::processFrame(const CameraFrame& frame) {
    // Comes before the pending check, so a still can be taken even while another frame is in work.
    if (!m_blur) snapshotIfDue(frame);
    // One processed frame at a time; the others are dropped.
    if (m_framePending) return;
    m_framePending = true;
    // The mode is fixed here for this frame: the work gets the pointer and the callback a copy of
    // the flag, so both agree even if blur is switched meanwhile.
    PersonSegmentation* segmentation = m_blur ? &m_segmentation : nullptr;
    m_frames.run<QImage>(
        this,
        [frame, segmentation] {
            if (!segmentation) return frame.toImage();
            const QImage picture = frame.toImage();
            const QImage mask = segmentation->personMask(picture);
            return BackgroundBlur::compose(picture, mask).mirrored(true, false);
        },
        [this, blurred = m_blur](QImage image) { publishFrame(image, blurred); });
}

void CameraModel::snapshotIfDue(const CameraFrame& frame) {
    const double now = Platform::get<Clock>().uptime();
    // The first frame gives a still at once. After one at 10.0 s, a frame at 10.15 is skipped and
    // one at 10.25 is taken.
    if (m_lastSnapshot && now - *m_lastSnapshot <= kSnapshotInterval) return;
    // Noted when the work is queued, not when it ends, so a slow or failed conversion does not
    // bring a new attempt with each frame.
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
    // Cleared before the null test, or one failed conversion would block all later frames.
    m_framePending = false;
    if (image.isNull()) return;
    // A frame that was in work when its mode went off is not shown.
    if (blurred) {
        if (m_blur) setFrame(image);
    } else if (!m_blur) {
        m_live = image;
        emit liveChanged();
    }
}

void CameraModel::setFrame(const QImage& image) {
    if (image.isNull() && m_frame.isNull()) return;
    m_frame = image;
    emit frameChanged();
}
