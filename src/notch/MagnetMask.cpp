/*
 * Builds the cut outline from a left and a right part, joined and then intersected with the base
 * shape laid out in the narrowed rectangle. Without a noticeable cut the base shape is returned as
 * it is.
 */
#include "notch/MagnetMask.h"

#include <algorithm>

namespace {

constexpr double kNoCut = 0.01;
// A pulled-in side is a small notch of its own that reaches this far past
// the middle, so the two halves overlap.
constexpr double kLobeOverlap = 40;
const NotchShape kLobe{8, 14, false};

QPainterPath rectPath(const QRectF& rect) {
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath winding(QPainterPath path) {
    path.setFillRule(Qt::WindingFill);
    return path;
}

}  // namespace

QPainterPath MagnetMask::path(const QRectF& r) const {
    if (left <= kNoCut && right <= kNoCut) return base.path(r);
    // The cut can't reach into the notch itself: with a width of 300 and a notch of 200, wing is
    // 50 and a cut of 80 becomes 50. A rectangle narrower than the notch gets no cut.
    const double wing = (r.width() - notch.width()) / 2;
    const double l = wing < 0 ? 0 : std::clamp(left, 0.0, wing);
    const double cutRight = wing < 0 ? 0 : std::clamp(right, 0.0, wing);
    const double m = r.center().x();
    const double h = std::min(notch.height(), r.height());

    const QPainterPath leftPart =
        l > kNoCut ? kLobe.path(QRectF(QPointF(r.left() + l, r.top()),
                                       QPointF(m + kLobeOverlap, r.top() + h)))
                   : rectPath(QRectF(QPointF(r.left() - 1, r.top()), QPointF(m, r.bottom())));
    const QPainterPath rightPart =
        cutRight > kNoCut
            ? kLobe.path(QRectF(QPointF(m - kLobeOverlap, r.top()),
                                QPointF(r.right() - cutRight, r.top() + h)))
            : rectPath(QRectF(QPointF(m, r.top()), QPointF(r.right() + 1, r.bottom())));
    const QPainterPath basePart = base.path(
        QRectF(r.left() + l, r.top(), std::max(0.0, r.width() - l - cutRight), r.height()));
    // Intersecting with the base keeps its outline on an uncut side, where the part is a plain
    // rectangle.
    return winding(winding(leftPart).united(winding(rightPart))).intersected(winding(basePart));
}
