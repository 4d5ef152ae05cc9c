#pragma once

#include <gst/gst.h>

// GStreamer starts on first use, not with the app: its first start in a
// session scans every installed plugin, which must not hold up the notch.
inline void ensureGstreamer() {
    if (!gst_is_initialized()) gst_init(nullptr, nullptr);
}
