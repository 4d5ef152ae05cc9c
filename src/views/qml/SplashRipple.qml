import QtQuick
import QtQuick.Shapes

// A thin elliptical ring that spreads out, sinks and fades once, as soon as
// it is shown. A new ripple needs a new view.
Item {
    id: root

    property bool spread: false

    width: spread ? 520 : 40
    height: spread ? 56 : 8
    opacity: spread ? 0 : 1
    transform: Translate { y: root.spread ? 10 : -6 }

    Behavior on width { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
    Behavior on height { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }
    Behavior on opacity { NumberAnimation { duration: 700; easing.type: Easing.OutQuad } }

    Component.onCompleted: spread = true

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: 1.5
            miterLimit: 10
            strokeColor: Qt.rgba(1, 1, 1, 0.35)
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.width / 2
                radiusY: root.height / 2
                startAngle: 0
                sweepAngle: 360
            }
        }
    }
}
