import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch's reminder card: the event's colour, a bell, its
// title and when it starts, the count of further reminders and a close
// button; a click anywhere else shows the event's day in the calendar.
Item {
    id: root

    property NotchState notchState

    ReminderCardModel {
        id: card
        notchState: root.notchState
    }

    HelpTip {
        text: qsTr("Pokaż w kalendarzu notcha")
    }

    TapHandler {
        objectName: "cardTap"
        onTapped: card.showInCalendar()
    }

    Row {
        id: row
        x: 16
        y: card.topPadding
        width: parent.width - 32
        height: Math.max(28, texts.height)
        spacing: 10

        Rectangle {
            objectName: "colourBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 4
            height: 28
            radius: 2
            color: card.color
        }
        Label {
            id: bell
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text("bell.fill")
            font.family: Symbol.fontFamily
            font.pixelSize: 13
            color: card.color
            // One bounce as the card comes on screen.
            SequentialAnimation on scale {
                running: root.visible
                NumberAnimation {
                    to: 1.25
                    duration: 120
                    easing.type: Easing.OutQuad
                }
                NumberAnimation {
                    to: 1
                    duration: 220
                    easing.type: Easing.OutBack
                }
            }
        }
        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - x - (badge.visible ? badge.width + row.spacing : 0) - close.width
                   - row.spacing
            spacing: 1
            Label {
                objectName: "reminderTitle"
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: "white"
            }
            Label {
                objectName: "reminderTime"
                width: parent.width
                text: card.timeText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 10
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
        Rectangle {
            id: badge
            objectName: "moreBadge"
            visible: card.more > 0
            anchors.verticalCenter: parent.verticalCenter
            width: badgeText.implicitWidth + 12
            height: badgeText.implicitHeight + 4
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.85)
            Label {
                id: badgeText
                objectName: "moreText"
                anchors.centerIn: parent
                text: "+" + card.more
                font.pixelSize: 10
                font.bold: true
                color: "black"
            }
            HelpTip {
                text: qsTr("Kolejne przypomnienia")
            }
        }
        NotchButton {
            id: close
            objectName: "closeReminder"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark.circle.fill"
            pixelSize: 16
            bold: false
            labelColor: Qt.rgba(1, 1, 1, 0.55)
            HelpTip {
                text: qsTr("Zamknij przypomnienie")
            }
            onClicked: card.close()
        }
    }
}
