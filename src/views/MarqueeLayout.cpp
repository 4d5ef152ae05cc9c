/*
 * Works out a marquee's geometry once, then gives the strip's offset for any clock time without
 * keeping state. The loop is seamless because it moves by exactly the distance between the two
 * copies.
 */
#include "views/MarqueeLayout.h"

#include <algorithm>
#include <cmath>

MarqueeLayout MarqueeLayout::make(double viewWidth, double viewHeight, double textWidth,
                                  double lineHeight, double speed, bool rightward) {
    MarqueeLayout l;
    // Rightward text always scrolls, each copy entering from the left edge;
    // leftward text only when it does not fit.
    l.scrolls = rightward || textWidth > viewWidth;
    // Rightward, the distance is at least the view's width plus 48, so a copy has left before the
    // loop restarts: view 200 and text 80 give gap 168, distance 248.
    l.gap = rightward ? std::max(viewWidth - textWidth + kMinimumGap, kMinimumGap) : kMinimumGap;
    const double top = std::round((viewHeight - lineHeight) / 2);
    l.first = QRectF(0, top, textWidth, lineHeight);
    l.second = QRectF(textWidth + l.gap, top, textWidth, lineHeight);
    l.stripWidth = 2 * textWidth + l.gap;
    // Without scrolling both fades have no width, so the text is opaque from edge to edge.
    l.fadeStops = l.scrolls ? QList<double>{0, 0.04, 0.94, 1} : QList<double>{0, 0, 1, 1};
    l.distance = textWidth + l.gap;
    if (l.scrolls && speed > 0) {
        l.fromX = rightward ? -l.distance : 0;
        l.toX = rightward ? 0 : -l.distance;
        l.duration = l.distance / speed;
    }
    return l;
}

double MarqueeLayout::offsetAt(double time) const {
    // Also keeps a zero duration out of fmod and the division; fromX is then 0, the strip's
    // resting place.
    if (duration <= 0) return fromX;
    const double phase = std::fmod(time, duration) / duration;
    return fromX + (toX - fromX) * phase;
}
