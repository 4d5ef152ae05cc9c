pragma ComponentBehavior: Bound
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
                id: editButton
                required property var modelData
                objectName: "edit-" + editButton.modelData.action
                symbol: editButton.modelData.icon
                help: editButton.modelData.help
                tint: editButton.modelData.tint
                enabled: editButton.modelData.enabled
                opacity: editButton.modelData.opacity
                onClicked: root.triggered(editButton.modelData.action)
            }
        }
    }
}
