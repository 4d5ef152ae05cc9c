/*
 * Turns the widths cut from the two side lobes into a visible region for the panel and animates
 * the change from one region to the next. apply() sets a new target and starts the spring; step()
 * must then be called with advancing time, since no timer runs here. Both write what presented()
 * works out from the start, the target and the time elapsed.
 */
#include "notch/LobeMask.h"

#include "core/SpringCurve.h"
#include "notch/NotchPanel.h"

namespace {

const SpringCurve& maskSpring() {
    static const SpringCurve spring(1, 1750, 72);
    return spring;
}

// Mixes each edge on its own, so position and size move together: at progress 0.5 a left edge
// going from 0 to 230 is at 115.
QRectF between(const QRectF& from, const QRectF& to, double progress) {
    auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
    return QRectF(QPointF(mix(from.left(), to.left()), mix(from.top(), to.top())),
                  QPointF(mix(from.right(), to.right()), mix(from.bottom(), to.bottom())));
}

}  // namespace

LobeMask::LobeMask(NotchPanel& panel) : m_panel(panel) {}

LobeMask::Halves LobeMask::halvesFor(double left, double right, const Geometry& g) const {
    // Panel coordinates: the notch band lies at the top, as far down as the
    // panel's top edge is below the screen's.
    const double mid = g.midX - g.panel.left();
    const double bandTop = g.panel.top() - g.screenTop;
    const double height = g.panel.height();
    // With mid at 300, a notch width of 200 and 30 cut, the left half runs from 230 to 300. A cut
    // beyond the middle gives width 0, not a negative one.
    const double leftEdge = left > 0 ? mid - g.width / 2 + left : 0;
    const double rightEdge = right > 0 ? mid + g.width / 2 - right : g.panel.width();
    Halves halves;
    halves.left = left > 0 ? QRectF(leftEdge, bandTop, std::max(0.0, mid - leftEdge), g.notchHeight)
                           : QRectF(0, 0, std::max(0.0, mid), height);
    halves.right = right > 0 ? QRectF(mid, bandTop, std::max(0.0, rightEdge - mid), g.notchHeight)
                             : QRectF(mid, 0, std::max(0.0, g.panel.width() - mid), height);
    return halves;
}

void LobeMask::apply(double left, double right, const Geometry& geometry, const QDateTime& now) {
    const std::pair widths(left, right);
    // A repeated call with the same widths must not restart the spring.
    if (m_applied.value_or(std::pair(0.0, 0.0)) == widths) return;
    m_applied = widths;
    const Halves target = halvesFor(left, right, geometry);
    if (!m_on) {
        if (left == 0 && right == 0) return;
        // The spring starts from the uncut panel.
        m_on = true;
        m_to = halvesFor(0, 0, geometry);
        m_moving = false;
    }
    // Read before m_to is replaced, so a spring interrupted midway goes on from where the mask is
    // now.
    m_from = presented(now);
    m_to = target;
    m_started = now;
    m_moving = true;
    write(m_from);
}

LobeMask::Halves LobeMask::presented(const QDateTime& now) const {
    if (!m_moving) return m_to;
    const double t = m_started.msecsTo(now) / 1000.0;
    if (t >= maskSpring().settlingDuration()) return m_to;
    const double progress = maskSpring().value(t);
    return {between(m_from.left, m_to.left, progress), between(m_from.right, m_to.right, progress)};
}

void LobeMask::step(const QDateTime& now) {
    if (!m_moving) return;
    write(presented(now));
    if (m_started.msecsTo(now) / 1000.0 < maskSpring().settlingDuration()) return;
    m_moving = false;
    // Both lobes are back: the panel needs no mask any more.
    if (m_applied == std::pair(0.0, 0.0)) {
        m_on = false;
        m_panel.setVisibleRegion(QRegion());
    }
}

void LobeMask::write(const Halves& halves) {
    // Rounding outwards keeps pixels that a fractional edge only partly covers.
    QRegion region(halves.left.toAlignedRect());
    region += halves.right.toAlignedRect();
    m_panel.setVisibleRegion(region);
}
