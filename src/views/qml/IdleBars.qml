pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// Four rounded bars that pulse up and down on their own, about their
// vertical middle, while they show; a colour change repaints them without
// restarting.
Item {
    id: root

    property color color: "white"

    IdleBarsLayout {
        id: bars
        pulsing: root.visible
    }

    function relayout() {
        bars.layout(Qt.size(width, height))
    }

    onWidthChanged: relayout()
    onHeightChanged: relayout()
    Component.onCompleted: relayout()

    Repeater {
        model: bars.barCount

        Rectangle {
            id: bar
            required property int index

            objectName: "bar" + index
            x: bars.step * index
            width: bars.barWidth
            height: bars.builtSize.height
            radius: bars.cornerRadius
            color: root.color
            transform: Scale {
                origin.y: bar.height / 2
                yScale: bars.scales[bar.index]
            }
        }
    }
}
