/*
 * Adapts a ready picture to the frame's source interface, so converting such a frame just hands
 * back the stored image.
 */
#include "platform/CameraFrame.h"

namespace {

class PictureSource : public CameraFrame::Source {
public:
    explicit PictureSource(const QImage& picture) : m_picture(picture) {}
    QImage toImage() const override { return m_picture; }

private:
    QImage m_picture;
};

}  // namespace

CameraFrame::CameraFrame(const QImage& picture)
    : m_source(std::make_shared<const PictureSource>(picture)) {}
