#pragma once

#include <QImage>
#include <memory>

class QObject;

// One picture from the camera, shared and cheap to copy. The layers above
// the platform see it as a picture; only the platform knows the video frame
// inside.
class CameraFrame {
public:
    CameraFrame() = default;
    explicit CameraFrame(const QImage& picture);

    bool isNull() const { return !m_data; }
    // Converts the frame: costly, so called on a worker queue.
    QImage toImage() const;
    // Shows the frame in a video output's sink; nothing when `sink` is none.
    void present(QObject* sink) const;

    struct Data;
    explicit CameraFrame(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

private:
    std::shared_ptr<const Data> m_data;
};
