import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// Labels and rows are made by loaders and repeaters, which cannot make bound
// components on Qt 6.4, so the tooling cannot see that they may read this
// view's ids.
// qmllint disable unqualified

// The event form in place of the agenda's list: header, title, date and
// time or all day, the notch lead and the calendar with the save button.
Column {
    id: root

    property date day
    property string existingId
    signal done

    spacing: 6

    EventFormModel {
        id: form
        day: root.day
        existingId: root.existingId
        onDone: root.done()
    }

    component Chip: NotchButton {
        id: chip
        property string caption
        property bool selected
        label: Component {
            Rectangle {
                // Narrow enough for all five leads in the agenda's width.
                implicitWidth: chipText.implicitWidth + 10
                implicitHeight: chipText.implicitHeight + 6
                radius: height / 2
                color: chip.selected ? Accent.color : Qt.rgba(1, 1, 1, 0.08)
                Label {
                    id: chipText
                    anchors.centerIn: parent
                    text: chip.caption
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: chip.selected ? "black" : Qt.rgba(1, 1, 1, 0.75)
                }
            }
        }
    }

    Row {
        width: root.width
        spacing: 6
        Label {
            objectName: "formHeader"
            anchors.verticalCenter: parent.verticalCenter
            text: form.header
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Accent.color
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - x - 18 - parent.spacing
            text: form.dayText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 10
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        XmarkIcon {
            objectName: "closeForm"
            side: 18
            glyphSize: 9
            glyphOpacity: 0.5
            onClicked: form.close()
        }
    }

    TextField {
        id: titleField
        objectName: "titleField"
        width: root.width
        text: form.title
        onTextEdited: form.title = text
        onAccepted: form.save()
        placeholderText: qsTr("Co i gdzie?")
        placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
        font.pixelSize: 12
        color: "white"
        leftPadding: 8
        rightPadding: 8
        topPadding: 5
        bottomPadding: 5
        background: Rectangle {
            radius: 7
            color: Qt.rgba(1, 1, 1, 0.1)
        }
        Component.onCompleted: Qt.callLater(titleField.forceActiveFocus)
    }

    Row {
        spacing: 6
        TextField {
            objectName: "dateField"
            width: 84
            text: form.dateText
            onEditingFinished: form.dateText = text
            font.pixelSize: 11
            color: "white"
            padding: 3
            background: Rectangle {
                radius: 5
                color: Qt.rgba(1, 1, 1, 0.1)
            }
        }
        TextField {
            objectName: "timeField"
            visible: !form.allDay
            width: 62
            text: form.timeText
            onEditingFinished: form.timeText = text
            font.pixelSize: 11
            color: "white"
            padding: 3
            background: Rectangle {
                radius: 5
                color: Qt.rgba(1, 1, 1, 0.1)
            }
        }
        Chip {
            objectName: "allDayChip"
            anchors.verticalCenter: parent.verticalCenter
            caption: form.allDay ? qsTr("Cały dzień ✓") : qsTr("Cały dzień")
            selected: form.allDay
            onClicked: form.allDay = !form.allDay
        }
    }

    Label {
        objectName: "inputError"
        visible: form.inputError !== ""
        width: root.width
        text: form.inputError
        wrapMode: Text.WordWrap
        font.pixelSize: 10
        color: "#ff8a80"
    }

    Flickable {
        width: root.width
        height: leadRow.height
        contentWidth: leadRow.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: leadRow
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("bell.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 9
                color: Qt.rgba(1, 1, 1, 0.4)
            }
            Repeater {
                model: form.leads
                delegate: Chip {
                    required property var modelData
                    objectName: "lead-" + modelData.value
                    caption: modelData.label
                    selected: modelData.selected
                    onClicked: form.setLead(modelData.value)
                }
            }
        }
    }

    Row {
        width: root.width
        spacing: 6

        NotchButton {
            id: calendarChip
            objectName: "calendarChip"
            visible: form.hasCalendar
            anchors.verticalCenter: parent.verticalCenter
            label: Component {
                Rectangle {
                    implicitWidth: calendarLabel.width + 14
                    implicitHeight: calendarLabel.height + 6
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.08)
                    Row {
                        id: calendarLabel
                        anchors.centerIn: parent
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 7
                            height: 7
                            radius: 3.5
                            color: form.calendarColor
                        }
                        Label {
                            objectName: "calendarTitle"
                            text: form.calendarTitle
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.8)
                        }
                    }
                }
            }
            HelpTip {
                text: form.calendarHelp
            }
            onClicked: form.nextCalendar()
        }

        NotchButton {
            objectName: "accountsButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            symbol: "person.crop.circle.badge.plus"
            pixelSize: 11
            bold: false
            labelColor: Qt.rgba(1, 1, 1, 0.5)
            // Where nothing opened, the tooltip says why, at once: the form
            // has no room for another line.
            HelpTip {
                text: form.accountsProblem !== "" ? form.accountsProblem
                      : qsTr("Dodaj konto Google lub inne – Ustawienia › Konta internetowe")
                delay: form.accountsProblem !== "" ? 0 : 600
            }
            onClicked: form.openAccounts()
        }

        Item {
            width: Math.max(0, root.width - (calendarChip.visible ? calendarChip.width + parent.spacing : 0)
                            - 18 - saveButton.width - 2 * parent.spacing)
            height: 1
        }

        NotchButton {
            id: saveButton
            objectName: "saveButton"
            anchors.verticalCenter: parent.verticalCenter
            enabled: form.canSave
            label: Component {
                Rectangle {
                    implicitWidth: saveLabel.implicitWidth + 24
                    implicitHeight: saveLabel.implicitHeight + 8
                    radius: height / 2
                    color: Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b,
                                   form.canSave ? 1 : 0.4)
                    Label {
                        id: saveLabel
                        anchors.centerIn: parent
                        text: qsTr("Zapisz")
                        font.pixelSize: 11
                        font.bold: true
                        color: "black"
                    }
                }
            }
            onClicked: form.save()
        }
    }
}
