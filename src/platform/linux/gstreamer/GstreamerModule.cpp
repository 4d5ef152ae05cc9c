// The entry points of the GStreamer module, looked up by name when it is
// loaded.
#include "platform/linux/gstreamer/GstMediaFiles.h"
#include "platform/linux/gstreamer/GstStreamPlayer.h"

extern "C" Q_DECL_EXPORT StreamPlayer* brimletCreateStreamPlayer() {
    return new GstStreamPlayer;
}

extern "C" Q_DECL_EXPORT MediaFiles* brimletCreateMediaFiles() {
    return new GstMediaFiles;
}
