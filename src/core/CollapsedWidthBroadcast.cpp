/*
 * Rounds each width, drops it when it equals the last one sent, and otherwise queues a post
 * through the clock. forgetLastWidth only raises a shared counter, which each object compares with
 * its own copy at its next check.
 */
#include "core/CollapsedWidthBroadcast.h"

#include <cmath>

#include "platform/Clock.h"
#include "platform/DistributedNotificationCenter.h"
#include "platform/Platform.h"

namespace {

// Main thread only, like the window controllers that broadcast.
quint64 forgetGeneration = 0;

}  // namespace

void CollapsedWidthBroadcast::forgetLastWidth() {
    ++forgetGeneration;
}

void CollapsedWidthBroadcast::broadcastCollapsedWidth(double width) {
    const double rounded = std::round(width);  // halves away from zero
    if (m_generation != forgetGeneration) {
        m_generation = forgetGeneration;
        // No real width is -1, so the comparison below lets the next one through.
        m_lastBroadcastWidth = -1;
    }
    if (rounded == m_lastBroadcastWidth) return;
    m_lastBroadcastWidth = rounded;
    Platform::get<Clock>().after(0, this, [rounded] { postCollapsedWidth(rounded); });
}

void CollapsedWidthBroadcast::postCollapsedWidth(double roundedWidth) {
    Platform::get<DistributedNotificationCenter>().post("com.quillfen.Brimlet.width",
                                                        {{"width", roundedWidth}});
}
