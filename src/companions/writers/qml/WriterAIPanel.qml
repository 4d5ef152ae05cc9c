import QtQuick
import QtQuick.Controls
import Brimlet

// The assistant on the selection: four actions; the assistant tab shows the
// result.
Column {
    id: root

    property NotchState notchState

    spacing: 8

    WriterAIPanelModel {
        id: ai
    }

    Label {
        width: root.width
        text: qsTr("Zaznacz fragment w edytorze, a asystent go poprawi, streści albo przetłumaczy (na tym komputerze, bez wysyłania).")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: 10.5 * 72 / 96
        color: Qt.rgba(1, 1, 1, 0.6)
    }

    Row {
        spacing: 6
        Repeater {
            model: ai.actions
            NotchButton {
                id: tile
                required property var modelData
                objectName: "action-" + modelData.title
                width: 84
                height: 50
                onClicked: ai.run(modelData.action, root.notchState)  // qmllint disable unqualified
                // qmllint disable unqualified
                label: Component {
                    Rectangle {
                        radius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 1000) : 10
                        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.324, 0.09)
                                                            : "white"
                    }
                }
                // qmllint enable unqualified
                Column {
                    anchors.centerIn: parent
                    spacing: 3
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Symbol.text(tile.modelData.symbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.modelData.title
                        textFormat: Text.PlainText
                        font.pointSize: 9.5 * 72 / 96
                        font.bold: true
                        color: "white"
                    }
                }
            }
        }
    }

    Label {
        objectName: "status"
        text: ai.status
        textFormat: Text.PlainText
        font.pointSize: 9.5 * 72 / 96
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.45)
    }
}
