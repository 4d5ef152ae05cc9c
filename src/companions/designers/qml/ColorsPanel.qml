import QtQuick
import QtQuick.Controls
import Brimlet

// The buttons' labels are components that the button makes, which cannot be
// bound components on Qt 6.4, so the delegates here read this view's ids
// unqualified.
// qmllint disable unqualified

// The colours tool: the eyedropper, the selected colour and its formats
// (a chip copies one), the picked colours, and the contrast check.
Row {
    id: root

    spacing: 12

    ColorsPanelModel {
        id: colors
    }

    Column {
        width: Math.max(0, root.width - 150 - 1 - 2 * root.spacing)
        spacing: 7

        Row {
            spacing: 8
            NotchButton {
                objectName: "eyedropper"
                width: 38
                height: 38
                onClicked: colors.pick()
                HelpTip {
                    text: "Pipeta – wskaż kolor na ekranie"
                }
                label: Component {
                    Rectangle {
                        radius: 10
                        color: Accent.color
                        Label {
                            anchors.centerIn: parent
                            text: Symbol.text("eyedropper.halffull")
                            font.family: Symbol.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: CompanionStyle.onAccent
                        }
                    }
                }
            }
            Rectangle {
                objectName: "swatch"
                width: 38
                height: 38
                radius: 10
                color: colors.selectedColor
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.2)
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Label {
                    objectName: "selectedHex"
                    text: colors.selected
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: 15
                    font.bold: true
                    color: "white"
                }
                Label {
                    objectName: "copyStatus"
                    text: colors.statusText
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: colors.copied !== "" ? Accent.color : Qt.rgba(1, 1, 1, 0.45)
                }
            }
        }

        Row {
            spacing: 4
            Repeater {
                model: colors.formats
                NotchButton {
                    id: chip
                    required property var modelData
                    objectName: "format-" + modelData.label
                    width: chipText.implicitWidth + 14
                    height: 20
                    onClicked: colors.copy(modelData.label)
                    HelpTip {
                        text: chip.modelData.value
                    }
                    label: Component {
                        Rectangle {
                            radius: 10
                            color: CompanionStyle.revision >= 0
                                   ? CompanionStyle.keyFill(0.432, 0.12) : "white"
                        }
                    }
                    Label {
                        id: chipText
                        anchors.centerIn: parent
                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.bold: true
                        color: "white"
                    }
                }
            }
        }

        Row {
            height: 18
            spacing: 4
            Label {
                objectName: "historyHint"
                visible: colors.history.length === 0
                anchors.verticalCenter: parent.verticalCenter
                text: "Kolory z pipety pojawią się tutaj"
                font.pixelSize: 9
                color: Qt.rgba(1, 1, 1, 0.4)
            }
            Repeater {
                model: colors.history
                Rectangle {
                    id: dot
                    required property var modelData
                    objectName: "history-" + modelData.hex
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 8
                    color: modelData.color
                    border.width: modelData.selected ? 2 : 1
                    border.color: modelData.selected ? Qt.rgba(1, 1, 1, 0.9) : Qt.rgba(1, 1, 1, 0.2)
                    HelpTip {
                        text: dot.modelData.hex
                    }
                    TapHandler {
                        onTapped: colors.add(dot.modelData.hex)
                    }
                }
            }
        }
    }

    Rectangle {
        width: 1
        height: root.height
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
    }

    ContrastBox {
        objectName: "contrast"
        width: 150
    }
}
