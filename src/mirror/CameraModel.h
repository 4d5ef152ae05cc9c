#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <optional>

#include "platform/CameraFrame.h"
#include "platform/SerialQueue.h"

class PersonSegmentation;

// The camera of one mirror view: whether the camera is ready, refused or
// failed, and from the frames the live picture (each frame that can be
// converted in time, one at a time), a mirrored still at most every 0.2 s
// (plain mode) or, in blur mode, each frame that can be processed in time
// with its background blurred, one at a time. Image work runs on the
// "brimlet.camera.frames" queue.
class CameraModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool denied READ denied NOTIFY deniedChanged)
    // The camera could not run or stopped by itself.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QImage frame READ frame NOTIFY frameChanged)
    Q_PROPERTY(QImage snapshot READ snapshot NOTIFY snapshotChanged)
    // The live picture outside blur mode, as the camera sees it: the view
    // mirrors it as it draws it.
    Q_PROPERTY(QImage live READ live NOTIFY liveChanged)
    Q_PROPERTY(bool blurAvailable READ blurAvailable CONSTANT)

public:
    static constexpr double kSnapshotInterval = 0.2;

    explicit CameraModel(QObject* parent = nullptr);
    ~CameraModel() override;

    bool ready() const { return m_ready; }
    bool denied() const { return m_denied; }
    bool failed() const { return m_failed; }
    QImage frame() const { return m_frame; }
    QImage snapshot() const { return m_snapshot; }
    QImage live() const { return m_live; }
    bool blurAvailable() const;

    // Blur mode; without a segmentation it stays off. Turning it off
    // clears the processed frame.
    void setBlur(bool on);
    bool blur() const { return m_blur; }

    void start();
    // Waits for the frame in work, then lets the camera go.
    void stop();

    // Waits for the image work under way (tests).
    void drainFrames() { m_frames.drain(); }

signals:
    void readyChanged();
    void deniedChanged();
    void failedChanged();
    void frameChanged();
    void snapshotChanged();
    void liveChanged();

private:
    void processFrame(const CameraFrame& frame);
    void snapshotIfDue(const CameraFrame& frame);
    void publishFrame(const QImage& image, bool blurred);
    void setReady(bool ready);
    void setFailed(bool failed);
    void setFrame(const QImage& image);

    PersonSegmentation& m_segmentation;
    SerialQueue m_frames{"brimlet.camera.frames"};
    bool m_capturing = false;
    bool m_ready = false;
    bool m_denied = false;
    bool m_failed = false;
    bool m_blur = false;
    bool m_framePending = false;
    std::optional<double> m_lastSnapshot;
    QImage m_frame;
    QImage m_snapshot;
    QImage m_live;
};
