import QtQuick
import QtQuick.Controls
import Brimlet

// The office application's commands for the kind of document in front, one
// group a page: a header with the running dot, the group's title, the
// application's name and the page buttons, over two rows of four keys.
Column {
    id: root

    spacing: 6

    WriterPadModel {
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
            objectName: "appName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - x - chips.width - parent.spacing)
            text: pad.keyNotice !== "" ? pad.keyNotice : pad.appName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 9
            font.weight: Font.DemiBold
            color: pad.keyNotice !== "" ? Qt.rgba(1, 0.6, 0.2, 0.9) : Qt.rgba(1, 1, 1, 0.45)
        }
        Row {
            id: chips
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Repeater {
                model: pad.pageCount

                NotchButton {
                    id: chip
                    required property int index
                    readonly property bool current: index === pad.page  // qmllint disable unqualified

                    objectName: "wrpage-" + index + "-" + current
                    width: 18
                    height: 16
                    onClicked: pad.choosePage(index)  // qmllint disable unqualified
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                             ? CompanionStyle.pillRadius(100) : 100)
                            color: chip.current ? Accent.color
                                   : CompanionStyle.revision >= 0
                                     ? CompanionStyle.keyFill(0.36, 0.10) : "white"

                            Label {
                                anchors.centerIn: parent
                                text: String(chip.index + 1)
                                font.pixelSize: 9
                                font.weight: Font.Black
                                color: chip.current ? CompanionStyle.onAccent
                                                    : Qt.rgba(1, 1, 1, 0.7)
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }

    Grid {
        objectName: "grid"
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 4
        columnSpacing: 5
        rowSpacing: 5

        Repeater {
            model: pad.actions

            CompanionKey {
                required property var modelData
                command: modelData
                width: Math.max(10, (root.width - 15) / 4)  // qmllint disable unqualified
                height: 50
                showsText: true
                symbolSize: 13
                tileRadius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 1000) : 10
                fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.324, 0.09) : "white"
                onClicked: pad.perform(command.id)  // qmllint disable unqualified
            }
        }
    }
}
