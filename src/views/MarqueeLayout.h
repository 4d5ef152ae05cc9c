#pragma once

#include <QList>
#include <QRectF>

// Where the two copies of a marquee's text stand and how the strip that
// carries them moves, for a view of w × h and a measured text.
struct MarqueeLayout {
    static constexpr double kMinimumGap = 48;

    bool scrolls = false;
    double gap = kMinimumGap;
    QRectF first, second;  // second is hidden unless the text scrolls
    double stripWidth = 0;
    QList<double> fadeStops;  // clear, opaque, opaque, clear
    // The strip's loop: from `fromX` to `toX` in `duration` seconds; no loop
    // when `duration` is 0.
    double distance = 0;
    double fromX = 0, toX = 0;
    double duration = 0;

    static MarqueeLayout make(double viewWidth, double viewHeight, double textWidth,
                              double lineHeight, double speed, bool rightward);
    // The strip's offset at `time` seconds of a monotonic clock: marquees of
    // equal distance and speed move in step, and a rebuild resumes the phase.
    double offsetAt(double time) const;
};
