import QtQuick
import QtQuick.Controls
import Brimlet

// A chip of the designers' tools: a symbol and a title on a pill, filled with
// the accent while it is the chosen one.
NotchButton {
    id: chip

    property string symbol
    property string title
    property bool selected
    property real fontSize: 10
    // The room on either side of the title.
    property real margin: 8
    // The symbol alone, where the bar needs the title's room; the title is
    // then the chip's help.
    property bool folded: false
    // The chip's width with its title.
    readonly property real fullWidth: (symbol !== "" ? symbolLabel.implicitWidth + content.spacing : 0)
                                      + titleLabel.implicitWidth + 2 * margin

    height: 20
    width: content.implicitWidth + 2 * margin
    HelpTip {
        when: chip.folded
        text: chip.title
    }
    // qmllint disable unqualified
    label: Component {
        Rectangle {
            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                             ? CompanionStyle.pillRadius(100) : 100)
            color: chip.selected ? Accent.color
                   : CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.288, 0.08) : "white"
        }
    }
    // qmllint enable unqualified

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Label {
            id: symbolLabel
            visible: chip.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.symbol !== "" ? Symbol.text(chip.symbol) : ""
            font.family: Symbol.fontFamily
            font.pixelSize: 9
            font.bold: true
            color: chip.selected ? CompanionStyle.onAccent : Qt.rgba(1, 1, 1, 0.8)
        }
        Label {
            id: titleLabel
            visible: !chip.folded || chip.symbol === ""
            anchors.verticalCenter: parent.verticalCenter
            text: chip.title
            textFormat: Text.PlainText
            font.pixelSize: chip.fontSize
            font.weight: chip.symbol !== "" ? Font.DemiBold : Font.Bold
            color: chip.selected ? CompanionStyle.onAccent : Qt.rgba(1, 1, 1, 0.8)
        }
    }
}
