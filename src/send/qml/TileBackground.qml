import QtQuick
import Brimlet

// The background of a drop tile: a faint fill under a dashed border, both in
// the accent colour while a drag hovers over the tile, following the drag
// with the tile's spring.
Rectangle {
    id: root

    property bool highlighted

    radius: 14
    color: highlighted ? Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.18)
                       : Qt.rgba(1, 1, 1, 0.04)
    Behavior on color {
        TargetSpring {}
    }

    DashedOutline {
        anchors.fill: parent
        radius: root.radius
        lineWidth: 1.5
        dashes: [6, 5]
        color: root.highlighted ? Accent.color : Qt.rgba(1, 1, 1, 0.18)
        Behavior on color {
            TargetSpring {}
        }
    }
}
