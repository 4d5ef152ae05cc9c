import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch's card of a drive that was mounted or went away: its
// picture, size and name, what it is and how full, and buttons to show it in
// the file manager or eject it.
Item {
    id: root

    property NotchState notchState
    property var drive
    property bool appeared: false

    DriveCardModel {
        id: card
        notchState: root.notchState
        drive: root.drive
    }

    // The picture grows and fades in once the card is on screen.
    Component.onCompleted: appear.start()
    SequentialAnimation {
        id: appear
        PauseAnimation { duration: 50 }
        // The tooling reads a script as a binding.
        ScriptAction { script: root.appeared = true }  // qmllint disable type
    }

    Row {
        id: row
        x: 16
        y: card.topInset
        width: parent.width - 32
        spacing: 12

        DriveArt {
            id: art
            objectName: "art"
            anchors.verticalCenter: parent.verticalCenter
            width: 52
            height: 36
            style: card.style
            scale: root.appeared ? 1 : 0.6
            opacity: root.appeared ? 1 : 0
            Behavior on scale { NumberAnimation { duration: card.appearDuration; easing: card.appearEasing } }
            Behavior on opacity { NumberAnimation { duration: card.appearDuration; easing: card.appearEasing } }
        }

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - art.width - row.spacing - 4
                   - (buttons.visible ? buttons.width + row.spacing : 0)
            spacing: 3

            Row {
                width: parent.width
                spacing: 6

                Label {
                    id: nominal
                    objectName: "nominal"
                    text: card.nominal
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 15
                    font.bold: true
                }
                Label {
                    objectName: "title"
                    anchors.baseline: nominal.baseline
                    width: parent.width - nominal.width - parent.spacing
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }

            Row {
                objectName: "safeToUnplug"
                visible: card.ejected
                spacing: 4

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("checkmark.circle.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 11
                    color: card.safeColor
                }
                Label {
                    text: "Można bezpiecznie odłączyć"
                    color: card.safeColor
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }

            Label {
                objectName: "detail"
                visible: !card.ejected
                width: parent.width
                // Why the folder did not open, in place of the detail.
                text: card.notice !== "" ? card.notice : card.detailText
                textFormat: Text.PlainText
                wrapMode: card.notice !== "" ? Text.WordWrap : Text.NoWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: card.notice !== "" ? "white" : Qt.rgba(1, 1, 1, 0.55)
                font.pixelSize: 10
                font.weight: Font.Medium
            }

            Row {
                objectName: "usage"
                visible: !card.ejected && card.showsUsage
                spacing: 6

                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 110
                    height: 4

                    Rectangle {
                        anchors.fill: parent
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.15)
                    }
                    Rectangle {
                        objectName: "usedBar"
                        width: 110 * card.usedFraction
                        height: parent.height
                        radius: 2
                        color: Accent.color
                    }
                }
                Label {
                    objectName: "free"
                    text: card.freeText
                    color: Qt.rgba(1, 1, 1, 0.6)
                    font.pixelSize: 10
                    font.weight: Font.Medium
                }
            }
        }

        Row {
            id: buttons
            objectName: "buttons"
            visible: !card.ejected
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            DriveIconButton {
                objectName: "revealButton"
                width: 26
                height: 20
                symbol: "folder.fill"
                pixelSize: 10
                help: "Pokaż w menedżerze plików"
                onClicked: card.reveal()
            }
            DriveIconButton {
                objectName: "ejectButton"
                width: 26
                height: 20
                symbol: "eject.fill"
                pixelSize: 10
                help: "Wysuń dysk"
                onClicked: card.eject()
            }
        }
    }
}
