pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// The browser's ear bar: the ear shortcuts of the site in front, three on
// each side of the cut-out.
Item {
    id: root

    property real cutout

    implicitWidth: 2 * bar.earWidth + bar.gapWidth
    implicitHeight: 22

    BrowserEarBarModel {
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
            }
        }
    }
}
