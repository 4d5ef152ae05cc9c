#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

#include "notch/MouseSnapshot.h"
#include "platform/MenuBarItems.h"

class NotchWindowController;

// On a screen with a real cut-out the collapsed notch grows a lobe on each
// side over the menu bar, covering the front application's items next to the
// cut-out. A lobe steps aside when the mouse travels along the menu bar
// towards it, crosses its outer edge or rests on a menu item under it, and
// comes back when the mouse has moved away and no menu opened from it shows.
// The widths cut away are published in the state's `magnetLeft` and
// `magnetRight`; the hot rectangle loses them, so clicks reach the item.
class SideLobes {
public:
    explicit SideLobes(NotchWindowController& controller);

    // Every tick, before the hot rectangle is worked out.
    void update(const MouseSnapshot& input);
    // `rect` without the lobes that stepped aside.
    QRectF lobeAdjustedRect(const QRectF& rect) const;
    // An item of the front application's menu bar lies under `x` within the
    // span from `low` to `high`; the items are read at most every 3 s.
    bool menuItemUnderMouse(double x, double low, double high, const QDateTime& now);

    bool armedLeft() const { return m_armedLeft; }
    bool armedRight() const { return m_armedRight; }

private:
    // One side's terms: the outer and inner edge of its lobe and the mouse's
    // distances to the outer edge, positive away from it.
    struct Side {
        double outerEdge = 0;
        double innerEdge = 0;
        double outside = 0;
        double inside = 0;
        bool cameFromOutside = false;
        double width() const { return std::abs(innerEdge - outerEdge); }
    };

    bool eligible() const;
    double armTarget(bool& armed, const Side& side, const MouseSnapshot& input, bool inBand,
                     bool belowBand);
    bool frontAppHasOpenMenu() const;
    std::optional<qint64> frontPid() const;

    NotchWindowController& m_controller;
    bool m_armedLeft = false;
    bool m_armedRight = false;
    std::optional<QPointF> m_lastMouse;
    QList<MenuBarItems::Span> m_menuTitles;
    qint64 m_menuTitlesPid = 0;
    QDateTime m_menuTitlesRead;
};
