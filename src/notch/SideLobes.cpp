/*
 * Moves the two lobes beside the notch's cut-out aside when the mouse heads for the menu bar
 * beneath them. Each update measures the mouse against both lobes, lets the arming rules pick a
 * width to give up, and publishes it in the shared `NotchState`. The rectangle adjustment reads
 * those published widths back, so its result is only as fresh as the last update. Whether a menu
 * title or an open menu is involved is asked of the platform for the front application.
 */
#include "notch/SideLobes.h"

#include <algorithm>
#include <cmath>

#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

namespace {

constexpr double kNarrowestLobe = 4;
constexpr double kApproachZone = 16;
constexpr double kStayOutside = 10;
constexpr double kStayPastInner = 2;
constexpr double kMenuSlack = 6;
constexpr double kMenuReach = 700;
constexpr double kBandSlack = 1;
constexpr double kDeadBand = 0.5;
constexpr double kSpanCacheSeconds = 3;

// A published width changes by more than the dead band, or to or from 0.
bool shouldPublish(double target, double current) {
    // The comparison is with the published width, so slow drift still gets through: from 40, a
    // target of 40.4 is held back and 40.6 is published.
    return std::abs(target - current) > kDeadBand || ((target == 0) != (current == 0));
}

}  // namespace

// The epoch as reading time makes the first lookup find the cache out of date.
SideLobes::SideLobes(NotchWindowController& controller)
    : m_controller(controller), m_menuTitlesRead(QDateTime::fromSecsSinceEpoch(0)) {}

// Mini mode is the one expanded state in which the lobes may still move.
bool SideLobes::eligible() const {
    const NotchState& state = m_controller.state();
    return state.hasNotch() && !state.isIsland() && !state.systemIsland() &&
           !m_controller.replaying() && (!state.isExpanded() || state.isMiniMode()) &&
           !state.dropping() && !state.closing();
}

void SideLobes::update(const MouseSnapshot& input) {
    NotchState& state = m_controller.state();
    const QRectF frame = m_controller.screen().frame;
    const double midX = frame.center().x();
    const double w = m_controller.currentSize().width();
    const double notchW = state.notchSize().width();
    const double notchH = state.notchSize().height();
    const QPointF mouse = input.mouse;
    // The old position must be taken before it is overwritten, since the crossing tests below
    // compare two successive steps. The first update has none and counts as no crossing.
    const std::optional<QPointF> previous = m_lastMouse;
    m_lastMouse = mouse;

    // The menu bar at the height of the cut-out, and where a menu opened from
    // it hangs (y grows downwards from the top edge).
    const double top = frame.top();
    const bool inBand = mouse.y() >= top - kBandSlack && mouse.y() <= top + notchH + kBandSlack;
    const bool belowBand = mouse.y() > top + notchH + kBandSlack && mouse.y() < top + kMenuReach;

    // Distances are signed and mirror each other: with the outer edge at 650, a mouse at 660 is 10
    // inside and -10 outside.
    Side left;
    left.outerEdge = midX - w / 2;
    left.innerEdge = midX - notchW / 2;
    left.outside = left.outerEdge - mouse.x();
    left.inside = mouse.x() - left.outerEdge;
    left.cameFromOutside = previous && previous->x() < left.outerEdge;
    Side right;
    right.outerEdge = midX + w / 2;
    right.innerEdge = midX + notchW / 2;
    right.outside = mouse.x() - right.outerEdge;
    right.inside = right.outerEdge - mouse.x();
    right.cameFromOutside = previous && previous->x() > right.outerEdge;

    const double leftTarget = armTarget(m_armedLeft, left, input, inBand, belowBand);
    const double rightTarget = armTarget(m_armedRight, right, input, inBand, belowBand);
    if (shouldPublish(leftTarget, state.magnetLeft())) state.setMagnetLeft(leftTarget);
    if (shouldPublish(rightTarget, state.magnetRight())) state.setMagnetRight(rightTarget);
}

double SideLobes::armTarget(bool& armed, const Side& side, const MouseSnapshot& input, bool inBand,
                            bool belowBand) {
    const double width = side.width();
    if (!eligible() || width <= kNarrowestLobe) {
        armed = false;
        return 0;
    }
    // Leaving takes more than arming did, so the lobe doesn't flicker at its edges. The mouse
    // button is not consulted here, so clicking a menu title keeps an armed lobe away.
    if (armed) {
        // A menu opened from the item keeps the lobe away while the mouse is in it.
        armed = side.inside <= width + kStayPastInner &&
                ((inBand && side.outside < kStayOutside) ||
                 (belowBand && side.inside >= -kMenuSlack && side.inside < width &&
                  frontAppHasOpenMenu()));
        if (armed) return width;
        // Otherwise the arming rules decide again, so a mouse that rests
        // between the stay zone and the wider approach zone keeps the lobe
        // away instead of cutting and restoring it on alternate ticks.
    }
    // A press that travels here is a drag, not a way to the menu.
    if (!inBand || input.leftDown()) return 0;
    const bool insideLobe = side.inside >= 0 && side.inside <= width;
    // A fast mouse can jump the approach zone between two steps, from 30 outside to 5 inside,
    // hence the crossing test. A mouse coming from the cut-out's side arms only over a menu item,
    // and that platform lookup runs last.
    armed =
        (side.outside >= 0 && side.outside < kApproachZone) ||
        (side.cameFromOutside && insideLobe) ||
        (insideLobe && menuItemUnderMouse(input.mouse.x(), std::min(side.outerEdge, side.innerEdge),
                                          std::max(side.outerEdge, side.innerEdge), input.now));
    return armed ? width : 0;
}

// A cut side is measured from the notch's own width, which drops any margin `rect` had there; an
// uncut side keeps its edge. With the centre at 800, width 300 and a left cut of 50, the left edge
// becomes 700.
QRectF SideLobes::lobeAdjustedRect(const QRectF& rect) const {
    const NotchState& state = m_controller.state();
    const double cutLeft = state.magnetLeft();
    const double cutRight = state.magnetRight();
    if (cutLeft == 0 && cutRight == 0) return rect;
    const double midX = m_controller.screen().frame.center().x();
    const double w = m_controller.currentSize().width();
    const double leftEdge = cutLeft > 0 ? midX - w / 2 + cutLeft : rect.left();
    const double rightEdge = cutRight > 0 ? midX + w / 2 - cutRight : rect.right();
    return QRectF(leftEdge, rect.top(), std::max(0.0, rightEdge - leftEdge), rect.height());
}

std::optional<qint64> SideLobes::frontPid() const {
    const auto front = Platform::get<Workspace>().frontApplication();
    if (!front || front->pid <= 0) return std::nullopt;
    return front->pid;
}

bool SideLobes::menuItemUnderMouse(double x, double low, double high, const QDateTime& now) {
    MenuBarItems& items = Platform::get<MenuBarItems>();
    const auto pid = frontPid();
    if (!pid || !items.canReadItems()) return false;
    // Spans are read again for another process or once older than three seconds, which spares the
    // platform a query on each step.
    if (*pid != m_menuTitlesPid || m_menuTitlesRead.msecsTo(now) > kSpanCacheSeconds * 1000) {
        m_menuTitlesPid = *pid;
        m_menuTitlesRead = now;
        m_menuTitles = items.itemSpans(*pid);
    }
    return std::any_of(m_menuTitles.begin(), m_menuTitles.end(), [&](const auto& span) {
        // The item must truly overlap the lobe: one that ends exactly at `low` doesn't count, even
        // with the mouse on that edge.
        return span.high > low && span.low < high && span.low <= x && x <= span.high;
    });
}

bool SideLobes::frontAppHasOpenMenu() const {
    const auto pid = frontPid();
    return pid && Platform::get<MenuBarItems>().hasOpenMenu(*pid);
}
