#include "platform/CameraFrame.h"

#include <QVideoFrame>
#include <QVideoSink>

#include "platform/CameraFrameData.h"

CameraFrame::CameraFrame(const QImage& picture)
    : m_data(std::make_shared<const Data>(Data{{}, picture})) {}

QImage CameraFrame::toImage() const {
    if (!m_data) return {};
    if (!m_data->picture.isNull()) return m_data->picture;
    return m_data->video.toImage();
}

void CameraFrame::present(QObject* sink) const {
    auto* videoSink = qobject_cast<QVideoSink*>(sink);
    if (!m_data || !videoSink || !m_data->video.isValid()) return;
    videoSink->setVideoFrame(m_data->video);
}
