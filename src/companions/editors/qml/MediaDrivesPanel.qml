import QtQuick
import QtQuick.Controls
import Brimlet

// The drives tool: each volume with its usage bar, its free space, a
// warning when space runs low and its write and read speed test.
Flickable {
    id: root

    property alias model: panel

    objectName: "drives"
    contentHeight: column.implicitHeight + 4
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    MediaDrivesPanelModel {
        id: panel
    }

    Column {
        id: column
        y: 2
        width: root.width
        spacing: 6

        Repeater {
            model: panel.rows

            Row {
                id: row
                required property var modelData
                objectName: "drive-" + modelData.id
                width: column.width  // qmllint disable unqualified
                spacing: 8

                Label {
                    width: 18
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: Symbol.text(row.modelData.internal ? "internaldrive.fill"
                                                             : "externaldrive.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 12
                    color: row.modelData.low ? "orange" : Qt.rgba(1, 1, 1, 0.85)
                }

                Column {
                    id: details
                    width: row.width - 18 - 86 - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Row {
                        spacing: 4
                        Label {
                            id: nameText
                            objectName: "name"
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            width: Math.min(implicitWidth, details.width - (lowLabel.visible
                                                                              ? lowLabel.width + 4 : 0))
                            font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                        Label {
                            id: lowLabel
                            objectName: "low"
                            anchors.baseline: nameText.baseline
                            visible: row.modelData.low
                            text: "Mało miejsca"
                            textFormat: Text.PlainText
                            font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                            font.bold: true
                            color: "orange"
                        }
                    }
                    Item {
                        width: details.width
                        height: 4
                        Rectangle {
                            anchors.fill: parent
                            radius: 2
                            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12)
                                                                : "white"
                        }
                        Rectangle {
                            objectName: "used"
                            width: parent.width * row.modelData.used
                            height: parent.height
                            radius: 2
                            color: row.modelData.low ? "orange" : Accent.color
                        }
                    }
                    Label {
                        objectName: "free"
                        text: row.modelData.freeText
                        textFormat: Text.PlainText
                        font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                }

                Item {
                    width: 86
                    height: 28
                    anchors.verticalCenter: parent.verticalCenter

                    NotchButton {
                        objectName: "test"
                        visible: row.modelData.state === "idle"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: 20
                        width: testLabel.implicitWidth + 16
                        onClicked: panel.test(row.modelData.id)  // qmllint disable unqualified
                        HelpTip {
                            text: "Test prędkości zapisu i odczytu (plik 1 GB, potem usuwany)"
                        }
                        // qmllint disable unqualified
                        label: Component {
                            Rectangle {
                                radius: height / 2
                                color: CompanionStyle.revision >= 0
                                       ? CompanionStyle.keyFill(0.36, 0.1) : "white"
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Label {
                                        text: Symbol.text("speedometer")
                                        font.family: Symbol.fontFamily
                                        font.pointSize: 9.5 * 72 / 96
                                        font.weight: Font.DemiBold
                                        color: "white"
                                    }
                                    Label {
                                        text: "Test"
                                        textFormat: Text.PlainText
                                        font.pointSize: 9.5 * 72 / 96
                                        font.weight: Font.DemiBold
                                        color: "white"
                                    }
                                }
                            }
                        }
                        // qmllint enable unqualified
                        Label {
                            id: testLabel
                            visible: false
                            text: Symbol.text("speedometer") + " Test"
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            font.weight: Font.DemiBold
                        }
                    }

                    Row {
                        objectName: "running"
                        visible: row.modelData.state === "running"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        BusyIndicator {
                            width: 14
                            height: 14
                            // The plain style's padding leaves a dot of a
                            // spinner at this size, and its dark colour
                            // vanishes on the panel.
                            padding: 0
                            palette.dark: Qt.rgba(1, 1, 1, 0.85)
                            running: parent.visible
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            objectName: "phase"
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.modelData.phase
                            textFormat: Text.PlainText
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            color: Qt.rgba(1, 1, 1, 0.7)
                        }
                    }

                    Column {
                        objectName: "result"
                        visible: row.modelData.state === "done"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        Label {
                            objectName: "write"
                            anchors.right: parent.right
                            text: row.modelData.writeText
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.bold: true
                            color: "white"
                        }
                        Label {
                            objectName: "read"
                            anchors.right: parent.right
                            text: row.modelData.readText
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.bold: true
                            color: "white"
                        }
                        TapHandler {
                            onTapped: panel.test(row.modelData.id)  // qmllint disable unqualified
                        }
                    }

                    Label {
                        objectName: "failed"
                        visible: row.modelData.state === "failed"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Nie udało się"
                        textFormat: Text.PlainText
                        font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                        color: "orange"
                        TapHandler {
                            onTapped: panel.test(row.modelData.id)  // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
