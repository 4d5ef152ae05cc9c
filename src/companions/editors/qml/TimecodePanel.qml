import QtQuick
import QtQuick.Controls
import Brimlet

// Timecode arithmetic: the rate chips, two timecodes with the operation
// between them, and the result as a timecode with its frames and seconds.
Column {
    id: root

    property alias model: panel

    spacing: 6

    TimecodePanelModel {
        id: panel
    }

    component Field: Rectangle {
        id: field
        property alias text: input.text
        width: 130
        height: 24
        radius: 7
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"

        TextInput {
            id: input
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            selectByMouse: true
            font.family: "monospace"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "white"
            selectionColor: Accent.color
        }
        Label {
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: "00:00:00:00"
            textFormat: Text.PlainText
            font: input.font
            color: Qt.rgba(1, 1, 1, 0.3)
        }
    }

    Row {
        objectName: "rates"
        spacing: 4
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: "fps"
            textFormat: Text.PlainText
            font.pixelSize: 9
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Repeater {
            model: panel.rates
            NotchButton {
                id: chip
                required property var modelData
                objectName: modelData.key
                anchors.verticalCenter: parent.verticalCenter
                width: chipText.implicitWidth + 10
                height: 17
                onClicked: panel.chooseRate(chip.modelData.rate)  // qmllint disable unqualified
                // qmllint disable unqualified
                label: Component {
                    Rectangle {
                        radius: CompanionStyle.revision >= 0 ? CompanionStyle.pillRadius(100) : 100
                        color: chip.modelData.selected
                               ? Accent.color
                               : (CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.288, 0.08)
                                                               : "white")
                        Label {
                            anchors.centerIn: parent
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            font.bold: true
                            color: chip.modelData.selected ? CompanionStyle.onAccent
                                                           : Qt.rgba(1, 1, 1, 0.8)
                        }
                    }
                }
                // qmllint enable unqualified
                Label {
                    id: chipText
                    visible: false
                    text: chip.modelData.label
                    font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                    font.bold: true
                }
            }
        }
    }

    Row {
        spacing: 6
        Field {
            objectName: "a"
            text: panel.a
            onTextChanged: panel.a = text
        }
        NotchButton {
            objectName: "operation"
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 22
            onClicked: panel.add = !panel.add
            // qmllint disable unqualified
            label: Component {
                Item {
                    Rectangle {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        radius: 11
                        color: Accent.color
                    }
                    Label {
                        anchors.centerIn: parent
                        text: panel.add ? "+" : "−"
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: Font.Black
                        color: CompanionStyle.onAccent
                    }
                }
            }
            // qmllint enable unqualified
        }
        Field {
            objectName: "b"
            text: panel.b
            onTextChanged: panel.b = text
        }
    }

    Row {
        spacing: 8
        Label {
            anchors.baseline: result.baseline
            text: "="
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        TextEdit {
            id: result
            objectName: "result"
            readOnly: true
            selectByMouse: true
            text: panel.resultText
            textFormat: TextEdit.PlainText
            font.family: "monospace"
            font.pixelSize: 20
            font.bold: true
            color: "white"
            selectionColor: Accent.color
        }
        Label {
            objectName: "detail"
            anchors.baseline: result.baseline
            visible: text !== ""
            text: panel.detailText
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.55)
        }
    }
}
