#pragma once

#include <QEasingCurve>

#include "core/OpenAnimation.h"

class NotchState;

// A curve and its length in milliseconds that carry one change of a view;
// a length of 0 shows the change at once.
struct ViewAnimation {
    QEasingCurve easing;
    int durationMs = 0;

    static ViewAnimation spring(double response, double dampingFraction);
    static ViewAnimation timing(double x1, double y1, double x2, double y2, double seconds);
    static ViewAnimation easeIn(double seconds);
    static ViewAnimation none() { return {}; }
    bool operator==(const ViewAnimation&) const = default;
};

// Which animation carries each kind of change of the notch root: its size,
// its outline and what it shows follow the one of the change that moved them.
class RootAnimations {
public:
    enum class Change {
        Expanded,       // isExpanded, the opening phase beginning with it
        Phase,          // the opening phase's end, the closing phase
        Tab,            // the selected tab, the clipboard tab's item count
        MirrorSize,     // "mirror.size"
        MirrorShape,    // "mirror.shape"
        WidgetLayouts,  // the widget boards' layouts
        EditingNook,    // the widget boards' edit mode
        CollapsedMode,  // what the collapsed notch shows
        EditorsMini,    // a companion tab's mini bar
        TranslationResult,
        Other  // anything else shows at once
    };

    // For the state's values after the change and the chosen opening style.
    static ViewAnimation forChange(Change change, const NotchState& state, OpenAnimation style);
};
