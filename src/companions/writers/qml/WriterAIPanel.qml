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
            AssistantTile {
                required property var modelData
                objectName: "action-" + modelData.title
                width: 84
                tileRadius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 1000) : 10
                symbol: modelData.symbol
                title: modelData.title
                onClicked: ai.run(modelData.action, root.notchState)  // qmllint disable unqualified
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
