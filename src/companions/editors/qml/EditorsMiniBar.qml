pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The editors tab folded into one row on a screen without a cut-out: play,
// blade, cut, marker and undo, the short-term loudness, and a hint that
// hovering brings the whole tab back.
Row {
    id: root

    spacing: 6

    EditorsEarBarModel {
        id: bar
    }

    component MiniKey: CompanionKey {
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 28
        tileRadius: 8
        symbolSize: 12
        // The revision makes it follow a change of theme.
        fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        onClicked: bar.perform(command.id)
    }

    // The ear bar's two sides in one row: play, blade, cut, then marker and undo.
    Repeater {
        model: bar.left
        MiniKey {
            required property var modelData
            command: modelData
        }
    }
    Repeater {
        model: bar.right
        MiniKey {
            required property var modelData
            command: modelData
        }
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 22
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
    }

    Row {
        objectName: "miniLoudness"
        width: 84
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Label {
            id: value
            objectName: "lufs"
            text: bar.lufsText
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: bar.lufsColor
        }
        Label {
            anchors.baseline: value.baseline
            text: "LUFS"
            textFormat: Text.PlainText
            font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }

    Item {
        width: Math.max(0, root.width - x - chevron.width)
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
        HoverHandler {
            id: hint
        }
        ToolTip.text: "Najedź, żeby rozwinąć Montażystów"
        ToolTip.visible: hint.hovered
        ToolTip.delay: 600
    }
}
