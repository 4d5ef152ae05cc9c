#pragma once

#include <QPointF>

// The transition of the selected tab's content: it slides 360 points in the
// direction of the last tab change (NotchState::slideDirection) and fades;
// with no direction it only fades.
class TabSlideTransition {
public:
    enum class Phase { WillAppear, Identity, DidDisappear };

    static QPointF offset(Phase phase);
    static double opacity(Phase phase);
};
