import QtQuick
import QtQuick.Controls
import Brimlet

// The pill-shaped button of the office panels: a symbol and a title, filled
// with the accent and drawn in the on-accent colour while selected, else on
// the key fill; the whole pill takes clicks. The tool bar's chips use a
// fainter fill and text.
NotchButton {
    id: chip

    property string title
    property bool selected: false
    property real fillStrength: 0.432
    property real plainStrength: 0.12
    property real contentOpacity: 1
    // Narrower than its content, the chip cuts its title short.
    property real maxWidth: Infinity
    // The room left and right of its symbol and title.
    property real sidePadding: 8
    readonly property real contentWidth: symbolLabel.implicitWidth + content.spacing
                                         + titleLabel.implicitWidth
    readonly property real naturalWidth: contentWidth + 2 * sidePadding

    readonly property color contentColor: selected ? CompanionStyle.onAccent
                                                   : Qt.rgba(1, 1, 1, contentOpacity)

    height: 20
    width: Math.min(naturalWidth, maxWidth)
    HelpTip {
        text: chip.title
        when: titleLabel.truncated
    }
    // qmllint disable unqualified
    label: Component {
        Rectangle {
            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                             ? CompanionStyle.pillRadius(100) : 100)
            color: chip.selected ? Accent.color
                   : CompanionStyle.revision >= 0
                     ? CompanionStyle.keyFill(chip.fillStrength, chip.plainStrength) : "white"
        }
    }
    // qmllint enable unqualified

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Label {
            id: symbolLabel
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text(chip.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 9
            font.bold: true
            color: chip.contentColor
        }
        Label {
            id: titleLabel
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, chip.width - 2 * chip.sidePadding
                                           - symbolLabel.implicitWidth - content.spacing)
            elide: Text.ElideRight
            text: chip.title
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: chip.contentColor
        }
    }
}
