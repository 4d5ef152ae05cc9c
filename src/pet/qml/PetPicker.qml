pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// A row of six tiles, the five animals and no pet; a tap stores the choice
// in "pet.kind".
Row {
    id: root

    spacing: 8

    PetPickerModel {
        id: picker
    }

    Repeater {
        model: picker.entries

        Rectangle {
            id: tile

            required property var modelData
            readonly property bool selected: picker.selected === modelData.value

            objectName: "tile-" + modelData.value
            width: (root.width - 5 * root.spacing) / 6
            height: tileColumn.implicitHeight + 16
            radius: 10
            color: Qt.rgba(1, 1, 1, tile.selected ? 0.12 : 0.04)
            border.color: tile.selected ? Accent.color : Qt.rgba(1, 1, 1, 0.08)
            border.width: tile.selected ? 2 : 1

            Column {
                id: tileColumn
                anchors.centerIn: parent
                spacing: 5

                PetPicture {
                    visible: tile.modelData.isKind
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 40
                    kind: tile.modelData.value
                }
                Label {
                    visible: !tile.modelData.isKind
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 40
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Symbol.text("nosign")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 22
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
                Label {
                    objectName: "label"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, tile.width - 4)
                    text: tile.modelData.label
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, tile.selected ? 1.0 : 0.7)
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                }
            }

            TapHandler {
                onTapped: picker.choose(tile.modelData.value)
            }
        }
    }
}
