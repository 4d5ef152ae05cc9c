import QtQuick
import QtQuick.Controls
import Brimlet

// The live loudness against the tab's target: short-term large with its bar
// and verdict, momentary, peak and true peak below; the integrated loudness
// with the restart button, the target presets and a note on the right.
Row {
    id: root

    property alias tab: panel.tab
    property alias model: panel

    spacing: 14

    LoudnessPanelModel {
        id: panel
        // Only a panel on screen keeps the meter listening.
        active: root.visible
    }

    component Caption: Label {
        textFormat: Text.PlainText
        font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.5)
    }

    component Stat: Column {
        property alias title: statTitle.text
        property alias value: statValue.text
        property alias valueColor: statValue.color
        Label {
            id: statTitle
            textFormat: Text.PlainText
            font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.45)
        }
        Label {
            id: statValue
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.bold: true
            color: "white"
        }
    }

    Column {
        objectName: "levels"
        spacing: 2

        Caption {
            text: "Krótkoterminowa"
        }
        Row {
            spacing: 3
            Label {
                id: shortTerm
                objectName: "shortTerm"
                text: panel.shortTermText
                textFormat: Text.PlainText
                font.pixelSize: 30
                font.bold: true
                color: panel.levelColor
            }
            Label {
                anchors.baseline: shortTerm.baseline
                text: "LUFS"
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
        Item {
            objectName: "bar"
            width: 190
            height: 10

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
            }
            Rectangle {
                objectName: "level"
                width: parent.width * panel.barFraction
                height: parent.height
                radius: height / 2
                color: panel.levelColor
                Behavior on width {
                    NumberAnimation {
                        duration: 100
                        easing.type: Easing.OutQuad
                    }
                }
            }
            Rectangle {
                objectName: "targetMark"
                x: parent.width * panel.targetFraction - 1
                y: -2
                width: 2
                height: parent.height + 4
                color: "white"
            }
        }
        Label {
            objectName: "status"
            topPadding: 2
            text: panel.statusText
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
            font.weight: Font.DemiBold
            color: panel.levelColor
        }
        Row {
            topPadding: 3
            spacing: 10
            Stat {
                objectName: "momentary"
                title: "Chwilowa"
                value: panel.momentaryText
            }
            Stat {
                objectName: "peak"
                title: "Szczyt"
                value: panel.peakText
            }
            Stat {
                id: truePeak
                objectName: "truePeak"
                title: "True Peak"
                value: panel.truePeakText
                valueColor: panel.truePeakOver ? "#ff453a" : "white"

                HelpTip {
                    text: "Powyżej −1 dBTP serwisy streamingowe mogą przesterować dźwięk"
                }
            }
        }
    }

    Column {
        objectName: "integratedColumn"
        width: root.width - x
        spacing: 5

        Caption {
            text: "Zintegrowana"
        }
        Row {
            spacing: 6
            Label {
                objectName: "integrated"
                anchors.verticalCenter: parent.verticalCenter
                text: panel.integratedText
                textFormat: Text.PlainText
                font.pixelSize: 18
                font.bold: true
                color: "white"
            }
            NotchButton {
                objectName: "restart"
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 18
                HelpTip {
                    text: "Zacznij pomiar od nowa"
                }
                onClicked: panel.restart()
                // qmllint disable unqualified
                label: Component {
                    Rectangle {
                        radius: height / 2
                        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1)
                                                            : "white"
                        Label {
                            anchors.centerIn: parent
                            text: Symbol.text("arrow.counterclockwise")
                            font.family: Symbol.fontFamily
                            font.pixelSize: 9
                            font.bold: true
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
        Caption {
            text: "Cel"
        }
        Row {
            objectName: "targets"
            spacing: 4
            Repeater {
                model: panel.targets
                NotchButton {
                    id: chip
                    required property var modelData
                    objectName: "target" + modelData.valueText
                    height: 16
                    width: chipRow.implicitWidth + 12
                    onClicked: panel.chooseTarget(chip.modelData.value)  // qmllint disable unqualified

                    Row {
                        id: chipRow
                        visible: false
                        spacing: 4
                        Label {
                            text: chip.modelData.valueText
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            font.weight: Font.Black
                        }
                        Label {
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            font.weight: Font.Medium
                        }
                    }
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: CompanionStyle.revision >= 0 ? CompanionStyle.pillRadius(100)
                                                                 : 100
                            color: chip.modelData.selected
                                   ? Accent.color
                                   : (CompanionStyle.revision >= 0
                                      ? CompanionStyle.keyFill(0.288, 0.08) : "white")
                            Row {
                                anchors.centerIn: parent
                                spacing: 4
                                Label {
                                    text: chip.modelData.valueText
                                    font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                                    font.weight: Font.Black
                                    color: chip.modelData.selected ? CompanionStyle.onAccent
                                                                   : Qt.rgba(1, 1, 1, 0.8)
                                }
                                Label {
                                    text: chip.modelData.label
                                    textFormat: Text.PlainText
                                    font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                                    font.weight: Font.Medium
                                    color: chip.modelData.selected ? CompanionStyle.onAccent
                                                                   : Qt.rgba(1, 1, 1, 0.8)
                                }
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
        Label {
            objectName: "note"
            width: parent.width
            text: panel.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
            color: Qt.rgba(1, 1, 1, 0.4)
        }
    }
}
