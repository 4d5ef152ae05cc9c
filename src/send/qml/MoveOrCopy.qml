import QtQuick
import QtQuick.Controls
import Brimlet

// Asks whether the files offered to a destination are copied or moved; the
// destination's last answer is highlighted.
Rectangle {
    id: root

    property string name
    property bool move
    property SendTileModel tiles

    radius: 14
    color: Qt.rgba(0, 0, 0, 0.85)

    component Choice: NotchButton {
        id: choice

        property string title
        property bool highlighted

        width: parent.width
        height: 24
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: Component {
            Rectangle {
            radius: 12
            color: choice.highlighted ? Accent.color : Qt.rgba(1, 1, 1, 0.14)

            Row {
                anchors.centerIn: parent
                spacing: 4

                Label {
                    text: Symbol.text(choice.symbol)
                    font.family: Symbol.fontFamily
                    font.pixelSize: 11
                    color: choice.highlighted ? "black" : "white"
                }
                Label {
                    text: choice.title
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: choice.highlighted ? "black" : "white"
                }
            }
            }
        }
        // qmllint enable unqualified
    }

    // The question and its answers, in the middle of the tile.
    Column {
        objectName: "choices"
        anchors.centerIn: parent
        width: parent.width - 16
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(16, nameLabel.height)

            // The destination's name, whole on up to three lines.
            Label {
                id: nameLabel
                anchors.left: parent.left
                anchors.right: cancel.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.7)
            }
            NotchButton {
                id: cancel
                objectName: "cancelChoice"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                symbol: "xmark.circle.fill"
                pixelSize: 13
                labelColor: Qt.rgba(1, 1, 1, 0.5)
                HelpTip {
                    text: "Anuluj"
                }
                onClicked: root.tiles.cancelChoice()
            }
        }
        Choice {
            objectName: "copyButton"
            title: "Kopiuj"
            symbol: "doc.on.doc"
            highlighted: !root.move
            onClicked: root.tiles.confirmChoice(false)
        }
        Choice {
            objectName: "moveButton"
            title: "Przenieś"
            symbol: "arrow.right.doc.on.clipboard"
            highlighted: root.move
            onClicked: root.tiles.confirmChoice(true)
        }
    }
}
