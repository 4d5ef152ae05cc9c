import QtQuick
import QtQuick.Controls
import Brimlet

// The editor's commands, one page of eight at a time: a header with the
// running dot, the page title and the page buttons, over a grid of two rows
// of four tiles; a line in place of the grid while no editor is installed.
Column {
    id: root

    spacing: 6

    FinalCutPadModel {
        id: pad
    }

    Row {
        objectName: "header"
        width: root.width
        height: 16
        spacing: 5

        Rectangle {
            objectName: "runningDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: pad.running ? "#34C759" : "grey"
        }
        Label {
            objectName: "pageTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: pad.pageTitle
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.bold: true
            color: "white"
        }
        Label {
            objectName: "keyNotice"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - x - chips.width - parent.spacing)
            text: pad.keyNotice
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 9
            color: Qt.rgba(1, 0.6, 0.2, 0.9)
        }
        Row {
            id: chips
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            // The chips read the pad from outside their delegate: a bound
            // delegate could not make the chip's label component.
            // qmllint disable unqualified
            Repeater {
                model: pad.pageCount

                NotchButton {
                    id: chip
                    required property int index
                    readonly property bool current: index === pad.page

                    objectName: "page-" + index + "-" + current
                    width: 18
                    height: 16
                    onClicked: pad.page = index
                    label: Component {
                        Rectangle {
                            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                             ? CompanionStyle.pillRadius(100) : 100)
                            color: chip.current ? Accent.color
                                   : CompanionStyle.revision >= 0
                                     ? CompanionStyle.keyFill(0.36, 0.10) : "white"

                            Label {
                                anchors.centerIn: parent
                                text: chip.index + 1
                                font.pixelSize: 9
                                font.weight: Font.Black
                                color: chip.current ? CompanionStyle.onAccent
                                                    : Qt.rgba(1, 1, 1, 0.7)
                            }
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    Item {
        objectName: "body"
        width: root.width
        height: Math.max(0, root.height - y)

        Label {
            objectName: "notInstalled"
            visible: !pad.installed
            anchors.centerIn: parent
            text: pad.notInstalledText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        Grid {
            objectName: "grid"
            visible: pad.installed
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 4
            columnSpacing: 5
            rowSpacing: 5

            // qmllint disable unqualified
            Repeater {
                model: pad.actions

                CompanionKey {
                    required property var modelData
                    command: modelData
                    width: Math.max(10, (root.width - 15) / 4)
                    height: 50
                    showsText: true
                    symbolSize: 13
                    tileRadius: CompanionStyle.revision >= 0
                                ? CompanionStyle.tileRadius(10, 1000) : 10
                    fill: CompanionStyle.revision >= 0
                          ? CompanionStyle.keyFill(0.324, 0.09) : "white"
                    // Its help stays over the pad, inside the panel.
                    tipBounds: root
                    onClicked: pad.perform(command.id)
                }
            }
            // qmllint enable unqualified
        }
    }
}
