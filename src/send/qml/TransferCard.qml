pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// The collapsed notch's card of running sends and downloads: six rows at
// most, then a line that counts the rest.
Item {
    id: root

    property NotchState notchState

    TransferCardModel {
        id: card
        notchState: root.notchState
    }

    Column {
        x: 18
        y: card.topPadding
        width: parent.width - 36

        Repeater {
            objectName: "transferRows"
            model: card.rows
            delegate: TransferRowView {
                required property var modelData
                width: parent.width
                row: modelData
                doneColor: card.doneColor
            }
        }
        Text {
            objectName: "overflowLine"
            visible: card.overflowText !== ""
            height: 20
            verticalAlignment: Text.AlignVCenter
            text: card.overflowText
            font.pixelSize: 10
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
