pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// Four bars from the output's level bands, growing up and down from the
// middle; the pulsing idle bars while they are switched off or hear nothing.
Item {
    id: root

    EqualizerBarsModel {
        id: meter
    }

    Component.onCompleted: meter.shown()
    Component.onDestruction: meter.hidden()

    Row {
        objectName: "liveBars"
        visible: meter.live
        anchors.fill: parent
        spacing: meter.spacing

        Repeater {
            model: meter.fractions

            Rectangle {
                required property real modelData
                anchors.verticalCenter: parent.verticalCenter
                width: (root.width - 3 * meter.spacing) / 4
                height: Math.max(meter.minimumHeight, root.height * modelData)
                radius: width / 2
                color: Accent.color
            }
        }
    }

    IdleBars {
        objectName: "idleBars"
        visible: !meter.live
        anchors.fill: parent
        color: Accent.color
    }
}
