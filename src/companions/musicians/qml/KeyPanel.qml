import QtQuick
import QtQuick.Controls
import Brimlet

// The key: twelve roots and the two modes as chips, the scale, the triads
// with their numerals and two common progressions.
Column {
    id: root

    spacing: 6

    KeyPanelModel {
        id: key
    }

    Component.onCompleted: key.appear()
    onVisibleChanged: if (visible) key.appear()

    component Chip: NotchButton {
        id: chip
        property string chipText
        property bool selected
        width: Math.max(24, chipLabel.advanceWidth + 6)
        height: 20
        TextMetrics {
            id: chipLabel
            text: chip.chipText
            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
            font.bold: true
        }
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                 ? CompanionStyle.pillRadius(100) : 100)
                color: chip.selected ? Accent.color
                       : CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.288, 0.08)
                                                      : "white"
                Label {
                    anchors.centerIn: parent
                    text: chip.chipText
                    textFormat: Text.PlainText
                    font: chipLabel.font
                    color: chip.selected ? CompanionStyle.onAccent : Qt.rgba(1, 1, 1, 0.8)
                }
            }
        }
        // qmllint enable unqualified
    }

    component Caption: Label {
        width: 44
        textFormat: Text.PlainText
        font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.5)
    }

    Row {
        objectName: "keyRow"
        spacing: 3
        Repeater {
            model: key.keys
            Chip {
                required property var modelData
                objectName: "key-" + modelData.label + "-" + modelData.selected
                chipText: modelData.label
                selected: modelData.selected
                // The chips' labels are made by loaders, so this file cannot bind its
                // components; the delegate reads the panel's model by its id.
                onClicked: key.chooseRoot(modelData.pitchClass)  // qmllint disable unqualified
            }
        }
        Item {
            width: 5
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                anchors.centerIn: parent
                width: 1
                height: 16
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
            }
        }
        Chip {
            objectName: "key-dur-" + selected
            chipText: "dur"
            selected: !key.minor
            onClicked: key.chooseMinor(false)
        }
        Chip {
            objectName: "key-moll-" + selected
            chipText: "moll"
            selected: key.minor
            onClicked: key.chooseMinor(true)
        }
    }

    Row {
        objectName: "scaleRow"
        spacing: 6
        Caption {
            anchors.verticalCenter: parent.verticalCenter
            text: "Skala"
        }
        Repeater {
            model: key.scale
            Label {
                required property string modelData
                width: 34
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: "white"
            }
        }
    }

    Row {
        objectName: "chordRow"
        spacing: 6
        Caption {
            anchors.verticalCenter: parent.verticalCenter
            text: "Akordy"
        }
        Repeater {
            model: key.chords
            Rectangle {
                id: cell
                required property var modelData
                width: 34
                height: 30
                radius: 6
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.288, 0.08) : "white"
                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.name
                        textFormat: Text.PlainText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        font.pixelSize: 11
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.numeral
                        textFormat: Text.PlainText
                        font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                        font.weight: Font.Black
                        color: Accent.color
                    }
                }
            }
        }
    }

    Label {
        objectName: "progressions"
        text: key.progressions
        textFormat: Text.PlainText
        font.pixelSize: 9
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.5)
    }
}
