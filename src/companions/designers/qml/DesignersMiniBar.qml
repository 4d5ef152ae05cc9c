pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The designers' mini bar: quick commands, then the card of a fresh image
// export or the eyedropper with the selected colour.
Row {
    id: root

    required property DesignersViewModel model

    spacing: 6

    Repeater {
        model: root.model.miniActions
        CompanionKey {
            required property var modelData
            anchors.verticalCenter: parent.verticalCenter
            command: modelData
            width: 38
            height: 28
            symbolSize: 12
            tileRadius: 8
            fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
            onClicked: root.model.perform(command.id)
        }
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 22
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
    }

    FreshImageExportCard {
        objectName: "miniExport"
        visible: root.model.hasFreshExport
        anchors.verticalCenter: parent.verticalCenter
        model: root.model
        compact: true
    }

    NotchButton {
        objectName: "miniEyedropper"
        visible: !root.model.hasFreshExport
        anchors.verticalCenter: parent.verticalCenter
        height: 28
        width: pickRow.implicitWidth
        onClicked: root.model.pick()
        ToolTip.text: "Pipeta – wskaż kolor na ekranie"
        ToolTip.visible: hovered
        ToolTip.delay: 600
        Row {
            id: pickRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                radius: 8
                color: root.model.selectedColor
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.3)
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: root.model.selectedHex
                textFormat: Text.PlainText
                font.family: "monospace"
                font.pixelSize: 11
                font.bold: true
                color: "white"
            }
        }
    }

    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: Symbol.text("chevron.down")
        font.family: Symbol.fontFamily
        font.pixelSize: 9
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.4)
        ToolTip.text: "Najedź, żeby rozwinąć Grafików"
        ToolTip.visible: chevronHover.hovered
        ToolTip.delay: 600
        HoverHandler {
            id: chevronHover
        }
    }
}
