import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// Labels and rows are made by loaders and repeaters, which cannot make bound
// components on Qt 6.4, so the tooling cannot see that they may read this
// view's ids.
// qmllint disable unqualified

// The agenda widget: the selected day's events, the event form while one is
// added or edited, or the request for calendar access.
Item {
    id: root

    AgendaWidgetModel {
        id: agenda
    }

    Column {
        objectName: "noAccessView"
        visible: agenda.content === "noAccess"
        spacing: 8

        Label {
            text: agenda.todayNumber
            font.pixelSize: 28
            font.bold: true
            color: "white"
        }
        Label {
            text: qsTr("Brak dostępu do kalendarza")
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        NotchButton {
            objectName: "accessButton"
            label: Component {
                Rectangle {
                    implicitWidth: accessText.implicitWidth + 20
                    implicitHeight: accessText.implicitHeight + 8
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.16)
                    Label {
                        id: accessText
                        anchors.centerIn: parent
                        text: agenda.accessButtonTitle
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
            onClicked: agenda.accessAction()
        }
    }

    // A form of its own for each edited event and for a new one.
    Repeater {
        model: agenda.formKeys
        delegate: EventForm {
            required property string modelData
            width: root.width
            day: agenda.selectedDay
            existingId: modelData
            onDone: agenda.formDone()
        }
    }

    Column {
        objectName: "dayList"
        visible: agenda.content === "list"
        anchors.fill: parent
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(titles.height, 22)

            Column {
                id: titles
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    objectName: "dayTitle"
                    text: agenda.dayTitle
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Accent.color
                }
                Label {
                    objectName: "dateLine"
                    text: agenda.dateLine
                    font.pixelSize: 10
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }

            NotchButton {
                objectName: "addButton"
                visible: agenda.available
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: Component {
                    Rectangle {
                        implicitWidth: 22
                        implicitHeight: 22
                        radius: 11
                        color: Accent.color
                        Label {
                            anchors.centerIn: parent
                            text: Symbol.text("plus")
                            font.family: Symbol.fontFamily
                            font.pixelSize: 11
                            font.bold: true
                            color: "black"
                        }
                    }
                }
                HelpTip {
                    text: qsTr("Dodaj wydarzenie")
                }
                onClicked: agenda.add()
            }
        }

        Label {
            objectName: "emptyText"
            visible: agenda.events.length === 0
            width: parent.width
            // Why the calendars are unavailable may take more than a line.
            wrapMode: Text.WordWrap
            text: agenda.emptyText
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        Flickable {
            visible: agenda.events.length > 0
            width: parent.width
            height: parent.height - y
            contentHeight: rows.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rows
                width: parent.width
                spacing: 6

                Repeater {
                    model: agenda.events
                    delegate: Row {
                        id: row
                        required property var modelData
                        objectName: "eventRow"
                        width: rows.width
                        spacing: 8

                        Item {
                            objectName: "eventArea"
                            width: row.width - (deleteControl.visible ? deleteControl.width + row.spacing : 0)
                            height: 28

                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 3
                                height: 26
                                radius: 1.5
                                color: row.modelData.color
                            }
                            Column {
                                x: 11
                                width: parent.width - x
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 1
                                Label {
                                    objectName: "eventTitle"
                                    width: parent.width
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: 12
                                    font.weight: Font.Medium
                                    color: "white"
                                }
                                Label {
                                    objectName: "eventTime"
                                    text: row.modelData.timeText
                                    font.pixelSize: 10
                                    color: Qt.rgba(1, 1, 1, 0.5)
                                }
                            }
                            HelpTip {
                                text: qsTr("Kliknij, aby poprawić")
                                when: row.modelData.editable
                            }
                            TapHandler {
                                enabled: row.modelData.editable
                                onTapped: agenda.edit(row.modelData.id)
                            }
                        }

                        Item {
                            id: deleteControl
                            objectName: "deleteControl"
                            visible: row.modelData.editable
                            anchors.verticalCenter: parent.verticalCenter
                            width: row.modelData.confirming ? confirm.width : 16
                            height: 16

                            XmarkIcon {
                                objectName: "deleteCross"
                                visible: !row.modelData.confirming
                                side: 16
                                glyphSize: 8
                                glyphOpacity: 0.4
                                HelpTip {
                                    text: qsTr("Usuń wydarzenie")
                                }
                                onClicked: agenda.askDelete(row.modelData.id)
                            }
                            NotchButton {
                                id: confirm
                                objectName: "confirmDelete"
                                visible: row.modelData.confirming
                                anchors.verticalCenter: parent.verticalCenter
                                label: Component {
                                    Rectangle {
                                        implicitWidth: confirmText.implicitWidth + 14
                                        implicitHeight: confirmText.implicitHeight + 6
                                        radius: height / 2
                                        color: Qt.rgba(1, 0.23, 0.19, 0.8)
                                        Label {
                                            id: confirmText
                                            anchors.centerIn: parent
                                            text: qsTr("Usuń")
                                            font.pixelSize: 10
                                            font.weight: Font.DemiBold
                                            color: "white"
                                        }
                                    }
                                }
                                onClicked: agenda.confirmDelete(row.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }
}
