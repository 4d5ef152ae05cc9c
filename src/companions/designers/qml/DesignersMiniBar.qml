import QtQuick
import QtQuick.Controls
import Brimlet

// The designers' mini bar: quick commands, then the card of a fresh image
// export or the eyedropper with the selected colour.
CompanionMiniBar {
    id: root

    required property DesignersViewModel model

    commands: root.model.miniActions
    hint: "Najedź, żeby rozwinąć Grafików"
    onPerform: id => root.model.perform(id)

    FreshImageExportCard {
        objectName: "miniExport"
        visible: root.model.hasFreshExport
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, root.readoutRoom)
        model: root.model
        compact: true
    }

    NotchButton {
        objectName: "miniEyedropper"
        visible: !root.model.hasFreshExport
        height: 28
        width: pickRow.implicitWidth
        onClicked: root.model.pick()
        HelpTip {
            text: "Pipeta – wskaż kolor na ekranie"
        }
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
}
