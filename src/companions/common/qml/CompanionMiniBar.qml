pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// A companion tab folded into one row on a screen without a cut-out: its
// quick commands as tiles, a divider, what the companion reads out (the
// items put into the bar), and at the far end a hint that hovering brings
// the whole tab back. Their helps stay within the row, which the panel
// without a compositor is cut to.
Row {
    id: root

    property var commands: []
    // Said by the hint: "Najedź, żeby rozwinąć " and the tab's name.
    property string hint
    default property alias readout: slot.data
    // The width the read-out may take before it reaches the hint.
    readonly property real readoutRoom: Math.max(0, width - slot.x - 2 * spacing - chevron.width)

    signal perform(string id)

    // An ear bar's two sides as one row of commands.
    function sides(left, right) {
        return left.concat(right)
    }

    spacing: 6

    Repeater {
        model: root.commands
        CompanionKey {
            required property var modelData
            // A key the bar lets go of has no parent for a moment.
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            command: modelData
            width: 38
            height: 28
            symbolSize: 12
            tileRadius: 8
            // The revision makes it follow a change of theme.
            fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
            tipBounds: root
            onClicked: root.perform(command.id)
        }
    }

    Rectangle {
        objectName: "miniDivider"
        visible: root.commands.length > 0 && slot.width > 0
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 22
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
    }

    Row {
        id: slot
        objectName: "miniReadout"
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
    }

    // Pushes the hint to the trailing edge.
    Item {
        width: Math.max(0, root.width - x - root.spacing - chevron.width)
        height: 1
    }

    Label {
        id: chevron
        objectName: "expandHint"
        anchors.verticalCenter: parent.verticalCenter
        text: Symbol.text("chevron.down")
        font.family: Symbol.fontFamily
        font.pixelSize: 9
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.4)

        HelpTip {
            text: root.hint
            bounds: root
        }
    }
}
