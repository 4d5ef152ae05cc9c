import QtQuick
import QtQuick.Controls
import Brimlet

// The speech timer: the talk's time left, the planned minutes, start, pause
// and reset, and how long the copied text takes to say.
Row {
    id: root

    property NotchState notchState

    spacing: 14

    TalkPanelModel {
        id: talk
        active: root.visible
    }

    Column {
        width: 200
        spacing: 5

        GreyCaption {
            text: qsTr("Czas wystąpienia")
        }
        Label {
            objectName: "remaining"
            text: talk.remainingText
            textFormat: Text.PlainText
            font.pixelSize: 30
            font.bold: true
            color: talk.tone === "over" ? "#FF3B30" : talk.tone === "ending" ? "#FF9500" : "white"
        }
        Row {
            spacing: 4
            Repeater {
                model: talk.choices
                NotchButton {
                    id: minuteChip
                    required property var modelData
                    objectName: "talk-" + modelData.minutes + "-" + modelData.selected
                    width: minuteText.implicitWidth + 12
                    height: 18
                    onClicked: talk.chooseMinutes(modelData.minutes)  // qmllint disable unqualified
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                             ? CompanionStyle.pillRadius(100) : 100)
                            color: minuteChip.modelData.selected ? Accent.color
                                   : CompanionStyle.revision >= 0
                                     ? CompanionStyle.keyFill(0.288, 0.08) : "white"
                        }
                    }
                    // qmllint enable unqualified
                    Label {
                        id: minuteText
                        anchors.centerIn: parent
                        text: minuteChip.modelData.minutes + "\u2032"
                        textFormat: Text.PlainText
                        font.pointSize: 9.5 * 72 / 96
                        font.bold: true
                        color: minuteChip.modelData.selected ? CompanionStyle.onAccent
                                                             : Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
        }
        Row {
            spacing: 6
            ChipButton {
                objectName: "toggle"
                symbol: talk.running ? "pause.fill" : "play.fill"
                title: talk.running ? qsTr("Pauza") : qsTr("Start")
                selected: !talk.running
                onClicked: talk.toggle()
            }
            ChipButton {
                objectName: "reset"
                symbol: "arrow.counterclockwise"
                title: qsTr("Od nowa")
                onClicked: talk.reset()
            }
        }
    }

    Rectangle {
        width: 1
        height: root.height
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
    }

    Column {
        width: root.width - x
        spacing: 6

        GreyCaption {
            text: qsTr("Ile potrwa przemowa")
        }
        Label {
            objectName: "speechHint"
            visible: talk.speech === ""
            width: parent.width
            text: qsTr("Skopiuj notatki lub tekst slajdów (Ctrl+C) i policz")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: 10.5 * 72 / 96
            color: Qt.rgba(1, 1, 1, 0.55)
        }
        Label {
            objectName: "speech"
            visible: talk.speech !== ""
            text: talk.speech
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.bold: true
            color: "white"
        }
        // The prompter's chip takes a second line where the first has no room.
        Flow {
            width: parent.width
            spacing: 6
            ChipButton {
                objectName: "countClipboard"
                symbol: "doc.on.clipboard"
                title: qsTr("Policz schowek")
                onClicked: talk.countClipboard()
            }
            ChipButton {
                objectName: "prompter"
                visible: talk.prompterShown
                symbol: "text.alignleft"
                title: qsTr("Prompter")
                onClicked: talk.openPrompter(root.notchState)
            }
        }
    }
}
