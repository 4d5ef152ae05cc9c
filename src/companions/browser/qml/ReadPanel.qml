import QtQuick
import QtQuick.Controls
import Brimlet

// The page's text to the assistant: summarised, translated or explained on
// this computer; the assistant tab shows the result.
Column {
    id: root

    property NotchState notchState

    spacing: 8

    ReadPanelModel {
        id: read
    }

    Label {
        width: root.width
        text: qsTr("Asystent streści, przetłumaczy albo wyjaśni całą stronę – na tym komputerze, bez wysyłania.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: 10.5 * 72 / 96
        color: Qt.rgba(1, 1, 1, 0.6)
    }

    Row {
        spacing: 6
        Repeater {
            model: read.actions
            AssistantTile {
                required property var modelData
                objectName: "action-" + modelData.title
                width: 96
                symbol: modelData.symbol
                title: modelData.title
                onClicked: read.run(modelData.action, root.notchState)  // qmllint disable unqualified
            }
        }
    }

    Label {
        objectName: "failure"
        visible: read.failure !== ""
        width: root.width
        text: read.failure
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: 9.5 * 72 / 96
        font.weight: Font.DemiBold
        color: "orange"
    }
}
