import QtQuick
import QtQuick.Controls
import Brimlet

// A tile that hands text to the assistant: the action's symbol over its
// title on the key fill; the whole tile takes clicks.
NotchButton {
    id: tile

    property string title
    property real tileRadius: 10

    height: 50
    // qmllint disable unqualified
    label: Component {
        Rectangle {
            radius: tile.tileRadius
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.324, 0.09) : "white"
        }
    }
    // qmllint enable unqualified

    Column {
        anchors.centerIn: parent
        spacing: 3
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Symbol.text(tile.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: "white"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.title
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.bold: true
            color: "white"
        }
    }
}
