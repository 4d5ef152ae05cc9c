import QtQuick
import QtQuick.Controls
import Brimlet

// A companion's command pad, one group of commands a page: a header with
// the running dot, the group's title, the application's name (or why the
// last command was not typed) and the page buttons, over rows of four keys.
// `pad` gives page, pageCount, pageTitle, actions, running and keyNotice,
// and takes choosePage(index) and perform(id). What the pad holds besides
// goes over its keys.
Column {
    id: root

    property var pad
    // The page buttons' names begin with it.
    property string pagePrefix
    // Beside the group's title while no command was refused; the short
    // name where the full one does not fit.
    property string appName
    property string shortAppName
    // A line in place of the keys, in the middle of the space left, while
    // the pad has no keys to offer (no application to type them into).
    property string absentText
    default property alias overKeys: keyArea.data

    spacing: 6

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
            color: root.pad.running ? "#34C759" : "grey"
        }
        Label {
            objectName: "pageTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.pad.pageTitle
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.bold: true
            color: "white"
        }
        Label {
            id: appNameLabel
            objectName: "appName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - x - chips.width - parent.spacing)
            text: root.pad.keyNotice !== "" ? root.pad.keyNotice
                  : root.shortAppName !== "" && fullName.advanceWidth > width
                  ? root.shortAppName : root.appName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 9
            font.weight: Font.DemiBold
            color: root.pad.keyNotice !== "" ? Qt.rgba(1, 0.6, 0.2, 0.9) : Qt.rgba(1, 1, 1, 0.45)

            TextMetrics {
                id: fullName
                font: appNameLabel.font
                text: root.appName
            }
        }
        Row {
            id: chips
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Repeater {
                model: root.pad.pageCount

                NotchButton {
                    id: chip
                    required property int index
                    readonly property bool current: index === root.pad.page  // qmllint disable unqualified

                    objectName: root.pagePrefix + index + "-" + current  // qmllint disable unqualified
                    width: 18
                    height: 16
                    onClicked: root.pad.choosePage(index)  // qmllint disable unqualified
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

    Item {
        id: keyArea
        width: root.width
        height: root.absentText === "" ? grid.height : Math.max(0, root.height - y)

        Label {
            objectName: "absentText"
            visible: root.absentText !== ""
            anchors.centerIn: parent
            text: root.absentText
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        Grid {
            id: grid
            objectName: "grid"
            visible: root.absentText === ""
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 4
            columnSpacing: 5
            rowSpacing: 5

            Repeater {
                model: root.pad.actions

                CompanionKey {
                    required property var modelData
                    command: modelData
                    width: Math.max(10, (root.width - 15) / 4)  // qmllint disable unqualified
                    height: 50
                    showsText: true
                    symbolSize: 13
                    tileRadius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 1000) : 10
                    fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.324, 0.09) : "white"
                    // Its help stays over the pad, inside the panel.
                    tipBounds: root  // qmllint disable unqualified
                    onClicked: root.pad.perform(command.id)  // qmllint disable unqualified
                }
            }
        }
    }
}
