import QtQuick
import Brimlet

// Laid over a widget in edit mode: a dark rounded plate with a dashed accent
// border under the move-left, remove and move-right buttons.
Item {
    id: root

    // Each: action, icon, help, tint, enabled, opacity.
    property var buttons: []
    signal triggered(string action)

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.6)
    }
    DashedOutline {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.6)
        lineWidth: 1.5
        dashes: [6, 5]
    }

    Row {
        anchors.centerIn: parent
        spacing: 8

        Repeater {
            model: root.buttons
            delegate: EditButton {
                objectName: "edit-" + modelData.action
                symbol: modelData.icon
                help: modelData.help
                tint: modelData.tint
                enabled: modelData.enabled
                opacity: modelData.opacity
                onClicked: root.triggered(modelData.action)
            }
        }
    }
}
