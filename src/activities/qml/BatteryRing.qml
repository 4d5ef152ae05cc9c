import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Brimlet

// One battery of the headphone card: a ring that fills to the level from the
// top, clockwise, with the percentage beside it.
Row {
    id: root

    property int level: 0
    property color levelColor: "white"
    // The part of the ring that the level fills.
    property real fraction: 0
    // How much of the ring is drawn: fills once the ring is on screen, then
    // follows the level.
    property real shown: 0

    spacing: 3

    Component.onCompleted: fill.start()
    onFractionChanged: if (!fill.running) shown = fraction

    SequentialAnimation {
        id: fill
        PauseAnimation { duration: 250 }
        NumberAnimation {
            target: root
            property: "shown"
            to: root.fraction
            duration: 800
            easing.type: Easing.OutQuad
        }
        // Takes a level that changed meanwhile; the tooling reads a script as a binding.
        ScriptAction { script: root.shown = root.fraction }  // qmllint disable type
    }

    Item {
        objectName: "ring"
        width: 14
        height: 14
        anchors.verticalCenter: parent.verticalCenter

        Shape {
            anchors.fill: parent

            ShapePath {
                strokeColor: Qt.rgba(root.levelColor.r, root.levelColor.g, root.levelColor.b, 0.22)
                strokeWidth: 1.8
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc { centerX: 7; centerY: 7; radiusX: 6.1; radiusY: 6.1; startAngle: 0; sweepAngle: 360 }
            }
            ShapePath {
                strokeColor: root.levelColor
                strokeWidth: 1.8
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 7; centerY: 7; radiusX: 6.1; radiusY: 6.1
                    startAngle: -90
                    sweepAngle: 360 * root.shown
                }
            }
        }

        Label {
            anchors.centerIn: parent
            text: Symbol.text("bolt.fill")
            font.family: Symbol.fontFamily
            font.pixelSize: 6
            font.bold: true
            color: root.levelColor
        }
    }

    Label {
        objectName: "percent"
        anchors.verticalCenter: parent.verticalCenter
        text: root.level + "%"
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.85)
    }
}
