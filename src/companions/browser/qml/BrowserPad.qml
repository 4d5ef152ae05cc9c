import QtQuick
import QtQuick.Controls
import Brimlet

// The browser's and the site's shortcuts, one group a page: the site's
// groups first, then the browser's. While the social site's reactions are
// open their picker covers the keys; the hint of a reaction that could not
// be placed shows over both.
CompanionPad {
    pad: browserPad
    appName: browserPad.appName
    shortAppName: browserPad.shortAppName
    pagePrefix: "brpage-"

    BrowserPadModel {
        id: browserPad
    }

    ReactionRowModel {
        id: reactions
    }

    Rectangle {
        objectName: "reactionPicker"
        anchors.centerIn: parent
        width: parent.width
        height: Math.max(parent.height, picker.implicitHeight + 12)
        radius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 1000) : 10
        color: Qt.rgba(0.1, 0.1, 0.1, 1)
        visible: reactions.showing || opacity > 0
        opacity: reactions.showing ? 1 : 0
        scale: reactions.showing ? 1 : 0.9
        Behavior on opacity {
            NumberAnimation {
                duration: 300
                easing.type: Easing.OutCubic
            }
        }
        Behavior on scale {
            NumberAnimation {
                duration: 300
                easing.type: Easing.OutBack
            }
        }

        Column {
            id: picker
            anchors.centerIn: parent
            spacing: 8

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: emoji.implicitWidth + 16
                height: emoji.implicitHeight + 8
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"

                Row {
                    id: emoji
                    anchors.centerIn: parent
                    spacing: 4
                    Repeater {
                        model: reactions.reactions
                        ReactionButton {
                            required property var modelData
                            reaction: modelData
                            width: 32
                            height: 40
                            pixelSize: 26
                            onClicked: reactions.react(reaction.id)  // qmllint disable unqualified
                        }
                    }
                }
            }
            NotchButton {
                objectName: "cancelReactions"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Anuluj")
                pixelSize: 10
                labelColor: Qt.rgba(1, 1, 1, 0.6)
                onClicked: reactions.toggle()
            }
        }
    }

    Label {
        objectName: "reactionStatus"
        anchors.centerIn: parent
        // Within the pad: a longer hint takes a second line.
        width: Math.min(implicitWidth, parent.width)
        visible: reactions.status !== ""
        padding: 6
        text: reactions.status
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: "orange"
        background: Rectangle {
            radius: Math.min(height / 2, 12)
            color: Qt.rgba(0, 0, 0, 0.85)
        }
    }
}
