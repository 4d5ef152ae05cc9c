pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

        ListView {
            id: rowList
            objectName: "transferRows"
            width: parent.width
            height: count * 20
            interactive: false
            model: card.rows
            delegate: TransferRowView {
                width: rowList.width
                doneColor: card.doneColor
            }

            // Rows come, go and make room with the card's spring.
            add: Transition {
                SpringCurveAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    response: 0.3
                    dampingFraction: 0.85
                }
            }
            remove: Transition {
                SpringCurveAnimation {
                    property: "opacity"
                    to: 0
                    response: 0.3
                    dampingFraction: 0.85
                }
            }
            displaced: Transition {
                SpringCurveAnimation {
                    property: "y"
                    response: 0.3
                    dampingFraction: 0.85
                }
                // A row caught mid-way by another change shows whole.
                NumberAnimation {
                    property: "opacity"
                    to: 1
                    duration: 0
                }
            }
        }
        Label {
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
