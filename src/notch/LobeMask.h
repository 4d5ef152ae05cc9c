#pragma once

#include <QDateTime>
#include <QRectF>
#include <optional>

class NotchPanel;

// The panel's own mask while a side lobe is (or was just) cut: the panel is
// split at the notch's centre, and a cut side keeps only the notch band from
// its cut edge inwards. Changes of the widths move the mask with a stiff
// spring, stepped by the notch's tick; once both lobes are back and the
// spring has settled, the mask is removed.
class LobeMask {
public:
    // Where the mask is laid, in global coordinates.
    struct Geometry {
        QRectF panel;          // the panel's frame
        double midX = 0;       // the notch's centre
        double width = 0;      // the width of the notch's current size
        double screenTop = 0;  // the screen's top edge
        double notchHeight = 0;
    };

    explicit LobeMask(NotchPanel& panel);

    // The widths cut from the left and right lobe now.
    void apply(double left, double right, const Geometry& geometry, const QDateTime& now);
    // Moves a running spring on to `now`.
    void step(const QDateTime& now);

    bool isOn() const { return m_on; }
    bool isMoving() const { return m_moving; }

private:
    struct Halves {
        QRectF left;
        QRectF right;
    };

    Halves halvesFor(double left, double right, const Geometry& geometry) const;
    Halves presented(const QDateTime& now) const;
    void write(const Halves& halves);

    NotchPanel& m_panel;
    bool m_on = false;
    std::optional<std::pair<double, double>> m_applied;
    Halves m_from;
    Halves m_to;
    QDateTime m_started;
    bool m_moving = false;
};
