pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The musicians' ear bar: four commands left of the cut-out, two right of
// it and then the live loudness, or for 15 s after a bounce its label.
Item {
    id: root

    property real cutout

    implicitWidth: 2 * bar.earWidth + bar.gapWidth
    implicitHeight: 22

    MusiciansBarsModel {
        id: bar
        cutout: root.cutout
    }

    FreshAudioExport {
        id: fresh
    }

    component EarKey: CompanionKey {
        width: 30
        height: 22
        // The revision makes both follow a change of theme.
        tileRadius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(7, 7) : 7
        fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
        onClicked: bar.perform(command.id)
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter

        Item {
            objectName: "leftEar"
            width: bar.earWidth
            height: root.height

            Row {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: bar.left
                    EarKey {
                        required property var modelData
                        command: modelData
                    }
                }
            }
        }

        Item {
            objectName: "gap"
            width: bar.gapWidth
            height: root.height
        }

        Item {
            objectName: "rightEar"
            width: bar.earWidth
            height: root.height

            Row {
                anchors.centerIn: parent
                spacing: 4
                Repeater {
                    model: bar.right
                    EarKey {
                        required property var modelData
                        command: modelData
                    }
                }
                Label {
                    objectName: "lufs"
                    visible: !fresh.present
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.earText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.bold: true
                    color: bar.valueColor
                    HelpTip {
                        text: "LUFS"
                    }
                }
                Row {
                    objectName: "bounce"
                    visible: fresh.present
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    HelpTip {
                        text: "Bounce gotowy"
                    }
                    Label {
                        text: Symbol.text("checkmark.circle.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 10
                        font.bold: true
                        color: Accent.color
                    }
                    Label {
                        objectName: "bounceLabel"
                        text: fresh.earLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.bold: true
                        color: "white"
                    }
                    TapHandler {
                        onTapped: fresh.reveal()
                    }
                }
            }
        }
    }
}
