#pragma once

#include <QImage>
#include <memory>

class QObject;

// One picture from the camera, shared and cheap to copy. The layers above
// the platform see it as a picture; only the back end knows what holds it
// (a video frame of the capture, or a plain picture).
class CameraFrame {
public:
    // What a frame holds, made into a picture on demand.
    class Source {
    public:
        virtual ~Source() = default;
        // Converts the frame: costly, so called on a worker queue.
        virtual QImage toImage() const = 0;
        // Shows the frame in a video output's sink; nothing when `sink` is
        // none or the frame is a plain picture.
        virtual void present(QObject* sink) const = 0;
    };

    CameraFrame() = default;
    explicit CameraFrame(const QImage& picture);
    explicit CameraFrame(std::shared_ptr<const Source> source) : m_source(std::move(source)) {}

    bool isNull() const { return !m_source; }
    QImage toImage() const { return m_source ? m_source->toImage() : QImage(); }
    void present(QObject* sink) const {
        if (m_source) m_source->present(sink);
    }

private:
    std::shared_ptr<const Source> m_source;
};
