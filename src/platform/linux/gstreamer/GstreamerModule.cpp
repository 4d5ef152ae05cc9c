// The entry points of the GStreamer module, looked up by name when it is
// loaded.
#include "platform/linux/gstreamer/GstMediaFiles.h"
#include "platform/linux/gstreamer/GstStreamPlayer.h"
#include "platform/linux/gstreamer/GstVideoCamera.h"

extern "C" Q_DECL_EXPORT StreamPlayer* brimletCreateStreamPlayer() {
    return new GstStreamPlayer;
}

extern "C" Q_DECL_EXPORT MediaFiles* brimletCreateMediaFiles() {
    return new GstMediaFiles;
}

extern "C" Q_DECL_EXPORT VideoCamera* brimletCreateVideoCamera() {
    return new GstVideoCamera;
}
