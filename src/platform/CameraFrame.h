#pragma once

#include <QImage>
#include <memory>

// One picture from the camera, shared and cheap to copy. The layers above
// the platform see it as a picture; only the back end knows what holds it.
class CameraFrame {
public:
    // What a frame holds, made into a picture on demand.
    class Source {
    public:
        virtual ~Source() = default;
        // Converts the frame: may be costly, so called on a worker queue.
        virtual QImage toImage() const = 0;
    };

    CameraFrame() = default;
    explicit CameraFrame(const QImage& picture);
    explicit CameraFrame(std::shared_ptr<const Source> source) : m_source(std::move(source)) {}

    bool isNull() const { return !m_source; }
    QImage toImage() const { return m_source ? m_source->toImage() : QImage(); }

private:
    std::shared_ptr<const Source> m_source;
};
