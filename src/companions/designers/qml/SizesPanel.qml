import QtQuick
import QtQuick.Controls
import Brimlet

// The buttons' labels are components that the button makes, which cannot be
// bound components on Qt 6.4, so the delegates here read this view's ids
// unqualified.
// qmllint disable unqualified

// The sizes tool: a chip per group and the editor's last word, over the
// group's presets; a preset makes a new image, or copies its size while no
// editor runs.
Column {
    id: root

    spacing: 6
    readonly property color statusColor: sizes.statusKind === "status" ? Accent.color
                                         : sizes.statusKind === "error" ? "orange"
                                                                        : Qt.rgba(1, 1, 1, 0.4)

    SizesPanelModel {
        id: sizes
    }

    Row {
        id: header
        width: root.width
        spacing: 4
        Row {
            id: chips
            spacing: 4
            Repeater {
                model: sizes.groups
                DesignerChip {
                    required property var modelData
                    required property int index
                    objectName: "group-" + index + "-" + modelData.selected
                    height: 18
                    title: modelData.title
                    selected: modelData.selected
                    fontSize: 9.5
                    onClicked: sizes.chooseGroup(index)
                }
            }
        }
        // One line, shrunk to no less than 70 %; a longer one (how to let
        // Brimlet make images) stands on lines of its own below the chips,
        // and the presets make room for it.
        Label {
            id: status
            objectName: "status"
            readonly property bool oneLine: 0.7 * implicitWidth <= width
            visible: oneLine
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - chips.width - header.spacing)
            leftPadding: 4
            text: sizes.statusText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 6
            font.pixelSize: 9
            font.weight: Font.DemiBold
            color: root.statusColor
        }
    }

    Label {
        objectName: "statusLines"
        visible: !status.oneLine
        width: root.width
        text: sizes.statusText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: 3
        elide: Text.ElideRight
        lineHeight: 0.85
        font.pixelSize: 9
        font.weight: Font.DemiBold
        color: root.statusColor
    }

    Grid {
        id: grid
        columns: 4
        columnSpacing: 5
        rowSpacing: 5
        Repeater {
            model: sizes.presets
            NotchButton {
                id: preset
                required property var modelData
                objectName: "preset-" + modelData.title
                width: Math.max(10, (root.width - 15) / 4)
                // Two rows in what the header leaves, no taller than 40.
                height: Math.max(28, Math.min(40, (root.height - y0 - 5) / 2))
                // Where the grid begins: below the header and the status lines.
                readonly property real y0: grid.y
                onClicked: sizes.apply(modelData.id)
                HelpTip {
                    text: preset.modelData.help
                }
                label: Component {
                    Rectangle {
                        radius: 9
                        color: preset.modelData.copied ? Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.35)
                                                       : Qt.rgba(1, 1, 1, 0.08)
                    }
                }
                Row {
                    anchors.fill: parent
                    anchors.leftMargin: 7
                    anchors.rightMargin: 7
                    spacing: 6
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18
                        Rectangle {
                            readonly property real ratio: preset.modelData.width / preset.modelData.height
                            anchors.centerIn: parent
                            width: ratio >= 1 ? 18 : 18 * ratio
                            height: ratio >= 1 ? 18 / ratio : 18
                            radius: 2
                            color: "transparent"
                            border.width: 1.4
                            border.color: Qt.rgba(1, 1, 1, 0.8)
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24
                        spacing: 1
                        // One line, shrunk to no less than 70 %; a title
                        // that does not fit even so takes a second line.
                        Label {
                            id: presetTitle
                            objectName: "presetTitle"
                            readonly property bool oneLine: 0.7 * implicitWidth <= width
                            width: parent.width
                            text: preset.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            wrapMode: oneLine ? Text.NoWrap : Text.WordWrap
                            maximumLineCount: 2
                            // Its lines closer where the presets made room
                            // for the status lines.
                            lineHeight: oneLine || preset.height >= 36 ? 1 : 0.8
                            fontSizeMode: oneLine ? Text.HorizontalFit : Text.FixedSize
                            minimumPixelSize: 7
                            font.pixelSize: 10
                            font.bold: true
                            color: "white"
                        }
                        Label {
                            text: preset.modelData.size
                            font.pixelSize: 9
                            font.weight: Font.DemiBold
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }
                    }
                }
            }
        }
    }
}
