#pragma once

#include <QPointF>
#include <optional>

class QWheelEvent;

// X11 reports a touchpad's two-finger scroll through smooth-scroll valuators
// as wheel events without phases. A smooth scroll that follows a silence of
// more than kGapMs begins a new gesture; the events after it, each within
// kGapMs of the one before, continue it.
class ScrollPhases {
public:
    static constexpr quint64 kGapMs = 150;
    // libinput's valuators move 15 units per wheel step, which X11 turns into
    // 120 eighths of a degree: one unit, about a point of finger travel, is 8.
    static constexpr double kAnglePerPoint = 8;

    // A scroll measured finer than whole wheel steps: a touchpad's valuators,
    // or a device that reports pixels.
    static bool smooth(const QWheelEvent& event);
    // Its travel in points.
    static QPointF points(const QWheelEvent& event);

    // Whether the smooth scroll event at `timestampMs` begins a gesture.
    bool begins(quint64 timestampMs);

private:
    std::optional<quint64> m_last;
};
