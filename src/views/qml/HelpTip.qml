import QtQuick
import QtQuick.Controls

// The help of the control it is declared in, shown after the pointer has
// rested on the control for a moment. Unlike the attached ToolTip, whose
// shared popup takes its text only when it opens, it follows its text while
// it waits and while it shows: a click that changes what the control does
// changes the help at once, also when it came before the help appeared.
// It sees the pointer itself, whether or not the control takes hover events.
// The popup is made the first time the pointer comes: most controls are
// never pointed at.
Loader {
    id: tip

    property string text
    property int delay: 600
    // Whether the help may show now, besides the pointer resting on the
    // control (a title that is cut, a control that is not busy).
    property bool when: true
    // Below the control instead of above it: above, it would cover what the
    // control lies under (the tab strip over a tab's top row).
    property bool below: false
    // Beside the control, vertically centred on it, instead of above or
    // below: a control in a column of rows close together (the widgets that
    // can still be added) would hide the row next to it. To the left where
    // it fits within `bounds`, else to the right.
    property bool beside: false
    // When set, the help stays within this item, wrapping where it is wider
    // and lying over the control's lower part where there is room neither
    // above nor below it: a panel without a compositor is cut to its drawn
    // outline, and a help that reached past it would be cut too, or cover
    // the tab strip above the content.
    property Item bounds: null
    // Whether the help shows now.
    readonly property bool shown: item !== null && (item as ToolTip).visible

    active: false
    // The help is a popup over the control: this item takes no room in a
    // row or a layout the control lays out.
    visible: false

    HoverHandler {
        id: hover
        // On the control, not on this empty item.
        parent: tip.parent
        onHoveredChanged: if (hovered) tip.active = true
    }

    // qmllint disable unqualified
    sourceComponent: PanelToolTip {
        parent: tip.parent
        text: tip.text
        delay: tip.delay
        // A help wider than its bounds, or than its window, wraps within
        // them.
        width: Math.min(implicitWidth, tip.bounds ? tip.bounds.width
                                                  : tip.parent.Window.width - 12)
        // Where the control lies in its bounds, read again each time the
        // help opens: the list it lies in may have scrolled meanwhile, which
        // no binding hears of.
        property point origin: Qt.point(0, 0)
        onAboutToShow: if (tip.bounds) origin = tip.parent.mapToItem(tip.bounds, 0, 0)
        x: {
            const centred = (tip.parent.width - width) / 2
            const left = -width - 4
            const right = tip.parent.width + 4
            if (!tip.bounds) return tip.beside ? left : centred
            if (tip.beside)
                return left >= -origin.x || right + width > tip.bounds.width - origin.x ? left
                                                                                          : right
            return Math.max(-origin.x, Math.min(centred, tip.bounds.width - origin.x - width))
        }
        y: {
            const above = -implicitHeight - 4
            const under = tip.parent.height + 4
            if (tip.beside) {
                const middle = (tip.parent.height - implicitHeight) / 2
                if (!tip.bounds) return middle
                return Math.max(-origin.y,
                                Math.min(middle, tip.bounds.height - origin.y - implicitHeight))
            }
            if (!tip.bounds) return tip.below ? under : above
            // Above or below as asked where it fits, else on the other side,
            // else over the control's lower part, clear of its header's buttons.
            const top = -origin.y
            const lowest = top + tip.bounds.height - implicitHeight
            const fitsAbove = above >= top
            const fitsUnder = under <= lowest
            if (tip.below ? fitsUnder : fitsAbove) return tip.below ? under : above
            if (fitsAbove || fitsUnder) return fitsAbove ? above : under
            return Math.max(top, lowest)
        }
        // A popup that is visible when it is made opens at once, without its
        // delay: it follows the pointer only from now on.
        Component.onCompleted: visible = Qt.binding(() => hover.hovered && tip.when
                                                          && tip.text !== "")
    }
    // qmllint enable unqualified
}
