pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The batteries widget of the board: one row with a level bar for every
// battery the machine sees.
Item {
    id: root

    property var center: BatteryCenter

    // Fresh readings each time the widget comes on screen.
    Component.onCompleted: if (visible) center.refresh()
    onVisibleChanged: if (visible) center.refresh()

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(rows.implicitHeight, emptyText.visible ? emptyText.y + emptyText.height : 0)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: rows
            objectName: "rows"
            width: parent.width
            topPadding: 4
            bottomPadding: 4
            spacing: 7

            Repeater {
                model: root.center.rows
                delegate: Row {
                    id: batteryRow
                    required property var modelData
                    objectName: "batteryRow"
                    width: rows.width
                    spacing: 8

                    Label {
                        objectName: "symbol"
                        property string symbolName: batteryRow.modelData.symbol
                        width: 22
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: Symbol.text(symbolName)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 13
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }

                    Column {
                        width: parent.width - 22 - levelBox.width - 2 * parent.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3

                        Label {
                            objectName: "nameText"
                            width: parent.width
                            text: batteryRow.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            objectName: "barTrack"
                            width: parent.width
                            height: 4
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.14)

                            Rectangle {
                                objectName: "barFill"
                                width: parent.width * batteryRow.modelData.fraction
                                height: parent.height
                                radius: 2
                                color: batteryRow.modelData.barColor
                            }
                        }
                    }

                    Row {
                        id: levelBox
                        width: 40
                        anchors.verticalCenter: parent.verticalCenter
                        layoutDirection: Qt.RightToLeft
                        spacing: 1

                        Label {
                            objectName: "levelText"
                            anchors.verticalCenter: parent.verticalCenter
                            text: batteryRow.modelData.levelText
                            color: "white"
                            font.pixelSize: 11  // 10.5, to whole pixels
                            font.bold: true
                        }
                        Label {
                            objectName: "chargingBolt"
                            visible: batteryRow.modelData.charging
                            anchors.verticalCenter: parent.verticalCenter
                            text: Symbol.text("bolt.fill")
                            font.family: Symbol.fontFamily
                            font.pixelSize: 8
                            font.bold: true
                            color: root.center.chargingColor
                        }
                    }
                }
            }
        }

        Label {
            id: emptyText
            objectName: "emptyText"
            visible: root.center.rows.length === 0
            y: 30
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.center.emptyText
            color: Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: 11  // 10.5, to whole pixels
        }
    }
}
