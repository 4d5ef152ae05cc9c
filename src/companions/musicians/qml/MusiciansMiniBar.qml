pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The musicians' mini bar: five quick commands, then the bounce that just
// finished or the live loudness, and a hint that hovering opens the tab.
Row {
    id: root

    spacing: 6

    MusiciansBarsModel {
        id: bar
    }

    FreshAudioExport {
        id: fresh
    }

    Repeater {
        model: bar.mini
        CompanionKey {
            required property var modelData
            command: modelData
            width: 38
            height: 28
            symbolSize: 12
            tileRadius: 8
            fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
            onClicked: bar.perform(command.id)
        }
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: 22
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
    }

    AudioExportCard {
        objectName: "compactCard"
        visible: fresh.present
        anchors.verticalCenter: parent.verticalCenter
        fresh: fresh
        compact: true
    }

    Column {
        objectName: "miniLoudness"
        visible: !fresh.present
        anchors.verticalCenter: parent.verticalCenter
        width: 84
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: bar.valueText
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: bar.valueColor
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "LUFS"
            font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }

    Label {
        anchors.verticalCenter: parent.verticalCenter
        text: Symbol.text("chevron.down")
        font.family: Symbol.fontFamily
        font.pixelSize: 9
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.4)
        ToolTip.text: "Najedź, żeby rozwinąć Muzyków"
        ToolTip.visible: hintHover.hovered
        HoverHandler {
            id: hintHover
        }
    }
}
