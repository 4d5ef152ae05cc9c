pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The tuner: the nearest note with its octave and frequency, a cents meter
// with its needle, the microphone level and a status line. It listens only
// while it is on screen.
Row {
    id: root

    readonly property Tuner tuner: panel.tuner

    spacing: 18

    TunerPanelModel {
        id: panel
        active: root.visible
    }

    Column {
        objectName: "noteBlock"
        anchors.verticalCenter: parent.verticalCenter
        width: 90

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 1
            Label {
                id: noteName
                objectName: "note"
                text: root.tuner.noteText
                textFormat: Text.PlainText
                font.pixelSize: 40
                font.bold: true
                color: root.tuner.deviationColor
            }
            Label {
                objectName: "octave"
                visible: root.tuner.note !== ""
                y: noteName.baselineOffset - baselineOffset
                text: root.tuner.octave
                font.pixelSize: 14
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
        Label {
            objectName: "frequency"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.tuner.frequencyText
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Item {
            id: meter
            objectName: "meter"
            width: 300
            height: 34

            Repeater {
                model: 11
                Rectangle {
                    required property int index
                    readonly property int step: index - 5
                    width: step === 0 ? 2 : 1
                    height: step === 0 ? 26 : Math.abs(step) === 5 ? 18 : 12
                    x: meter.width / 2 + step * meter.width / 10 - width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    color: step === 0 ? "#34C759" : Qt.rgba(1, 1, 1, 0.25)
                }
            }
            Rectangle {
                objectName: "needle"
                visible: root.tuner.note !== ""
                width: 4
                height: 32
                radius: 2
                anchors.verticalCenter: parent.verticalCenter
                x: meter.width / 2 + Math.max(-50, Math.min(50, root.tuner.cents)) / 50
                   * meter.width / 2 - width / 2
                color: root.tuner.deviationColor
                Behavior on x {
                    NumberAnimation {
                        duration: 120
                        easing.type: Easing.OutQuad
                    }
                }
            }
        }

        Row {
            spacing: 6
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("mic.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 9
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: 5
                radius: 2.5
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
                Rectangle {
                    objectName: "level"
                    width: Math.max(parent.width * root.tuner.level, 2)
                    height: parent.height
                    radius: 2.5
                    color: Accent.color
                }
            }
        }

        Label {
            objectName: "status"
            width: 300
            text: root.tuner.statusText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: root.tuner.denied ? "#FF9500" : Qt.rgba(1, 1, 1, 0.6)
        }
    }
}
