import QtQuick
import QtQuick.Controls
import Brimlet

// Work time in a companion's application: today and this week, whether it
// is counting, the week's three largest projects, the CSV export and the
// reset that asks for a second press.
Row {
    id: root

    property alias model: panel

    spacing: 16

    WorkTimePanelModel {
        id: panel
    }

    component Total: Column {
        property alias label: caption.text
        property alias value: figure.text
        Label {
            id: caption
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Label {
            id: figure
            textFormat: Text.PlainText
            font.pixelSize: 22
            font.bold: true
            color: "white"
        }
    }

    component CapsuleButton: NotchButton {
        id: capsule
        property string title
        property string symbol
        height: 20
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                implicitWidth: content.implicitWidth + 16
                implicitHeight: 20
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.10)
                                                    : "white"

                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text(capsule.symbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: capsule.title
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    Column {
        spacing: 4

        Total {
            objectName: "today"
            label: "Dziś"
            value: panel.today
        }
        Total {
            objectName: "week"
            label: "Ten tydzień"
            value: panel.week
        }
        Row {
            spacing: 4
            Rectangle {
                objectName: "activeDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6
                height: 6
                radius: 3
                color: panel.active ? "#34C759" : "grey"
            }
            Label {
                objectName: "status"
                text: panel.status
                textFormat: Text.PlainText
                font.pixelSize: 10
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
    }

    Column {
        width: Math.max(0, root.width - x)
        spacing: 4

        Label {
            text: "Projekty w tym tygodniu"
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Repeater {
            model: panel.projects
            Row {
                id: line
                required property var modelData
                width: parent.width
                spacing: 6
                Label {
                    objectName: "project"
                    width: Math.max(0, line.width - total.implicitWidth - line.spacing)
                    text: line.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "white"
                }
                Label {
                    id: total
                    text: line.modelData.total
                    font.pixelSize: 11
                    font.bold: true
                    color: "white"
                }
            }
        }
        Label {
            objectName: "hint"
            visible: panel.hint !== ""
            width: parent.width
            text: panel.hint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 10
            color: Qt.rgba(1, 1, 1, 0.45)
        }
        Row {
            spacing: 6
            CapsuleButton {
                objectName: "csvButton"
                symbol: "square.and.arrow.down"
                title: "CSV"
                onClicked: panel.exportCsv()
            }
            CapsuleButton {
                objectName: "resetButton"
                symbol: "trash"
                title: panel.resetTitle
                onClicked: panel.pressReset()
            }
        }
        Label {
            objectName: "exportError"
            visible: panel.exportError !== ""
            width: parent.width
            text: panel.exportError
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 9
            color: Qt.rgba(1, 0.6, 0.2, 0.9)
        }
    }
}
