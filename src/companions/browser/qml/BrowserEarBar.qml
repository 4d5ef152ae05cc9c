pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// The browser's ear bar: the ear shortcuts of the site in front, three on
// each side of the cut-out; while the social site's reactions are open, the
// reactions instead, four on the left, three and a close key on the right.
Item {
    id: root

    property real cutout

    implicitWidth: 2 * bar.earWidth + bar.gapWidth
    implicitHeight: 22

    BrowserEarBarModel {
        id: bar
        cutout: root.cutout
    }

    ReactionRowModel {
        id: reactions
    }

    component EarKey: CompanionKey {
        width: 30
        height: 22
        // The revision makes both follow a change of theme.
        tileRadius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(7, 7) : 7
        fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
        onClicked: bar.perform(command.id)
    }

    component EarReaction: ReactionButton {
        width: 30
        height: 24
        pixelSize: 18
        onClicked: reactions.react(reaction.id)
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter

        Item {
            objectName: "leftEar"
            width: bar.earWidth
            height: root.height

            Row {
                anchors.centerIn: parent
                spacing: 4
                visible: !reactions.showing
                Repeater {
                    model: bar.left
                    EarKey {
                        required property var modelData
                        command: modelData
                    }
                }
            }
            Row {
                anchors.centerIn: parent
                spacing: 2
                visible: reactions.showing
                Repeater {
                    model: reactions.showing ? reactions.leftReactions : []
                    EarReaction {
                        required property var modelData
                        reaction: modelData
                    }
                }
            }
        }

        Item {
            objectName: "gap"
            width: bar.gapWidth
            height: root.height
        }

        Item {
            objectName: "rightEar"
            width: bar.earWidth
            height: root.height

            Row {
                anchors.centerIn: parent
                spacing: 4
                visible: !reactions.showing
                Repeater {
                    model: bar.right
                    EarKey {
                        required property var modelData
                        command: modelData
                    }
                }
            }
            Row {
                anchors.centerIn: parent
                spacing: 2
                visible: reactions.showing
                Repeater {
                    model: reactions.showing ? reactions.rightReactions : []
                    EarReaction {
                        required property var modelData
                        reaction: modelData
                    }
                }
                NotchButton {
                    objectName: "closeReactions"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    symbol: "xmark"
                    pixelSize: 9
                    labelColor: Qt.rgba(1, 1, 1, 0.6)
                    onClicked: reactions.toggle()
                }
            }
        }
    }
}
