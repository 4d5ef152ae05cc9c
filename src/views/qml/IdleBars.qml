import QtQuick
import Brimlet

// Four rounded bars that pulse up and down on their own, about their
// vertical middle; a colour change repaints them without restarting.
Item {
    id: root

    property color color: "white"

    IdleBarsLayout {
        id: bars
    }

    function relayout() {
        if (!bars.layout(Qt.size(width, height)))
            return
        for (let i = 0; i < repeater.count; ++i)
            repeater.itemAt(i).restart()
    }

    onWidthChanged: relayout()
    onHeightChanged: relayout()
    Component.onCompleted: relayout()

    Repeater {
        id: repeater
        model: bars.barCount

        Rectangle {
            id: bar
            required property int index
            property real phase: 0

            function restart() {
                pulse.restart()
            }

            objectName: "bar" + index
            x: bars.step * index
            width: bars.barWidth
            height: bars.builtSize.height
            radius: bars.cornerRadius
            color: root.color
            transform: Scale {
                origin.y: bar.height / 2
                yScale: bars.scaleAt(bar.index, bar.phase)
            }

            NumberAnimation on phase {
                id: pulse
                running: false
                from: 0
                to: 1
                duration: bars.duration(bar.index) * 1000
                loops: Animation.Infinite
            }
        }
    }
}
