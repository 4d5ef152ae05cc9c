#pragma once

#include <QImage>
#include <QVideoFrame>

#include "platform/CameraFrame.h"

// What a camera frame holds: the video frame from the capture, or a plain
// picture.
struct CameraFrame::Data {
    QVideoFrame video;
    QImage picture;
};
