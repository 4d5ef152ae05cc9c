pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The writers' ear bar: the ear commands of the document kind split around
// the cut-out; the right side ends in the word count for text documents and
// in the talk stopwatch for presentations.
Item {
    id: root

    property real cutout

    implicitWidth: 2 * bar.earWidth + bar.gapWidth
    implicitHeight: 22

    WritersEarBarModel {
        id: bar
        cutout: root.cutout
    }

    component EarKey: CompanionKey {
        width: 30
        height: 22
        // The revision makes both follow a change of theme.
        tileRadius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(7, 7) : 7
        fill: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
        onClicked: bar.perform(command.id)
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
                Repeater {
                    model: bar.left
                    EarKey {
                        required property var modelData
                        command: modelData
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
                Repeater {
                    model: bar.right
                    EarKey {
                        required property var modelData
                        command: modelData
                    }
                }
                EarWords {
                    visible: bar.trailing === "words"
                    anchors.verticalCenter: parent.verticalCenter
                    bar: bar
                }
                EarTalk {
                    objectName: "earTalk"
                    visible: bar.trailing === "talk"
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
