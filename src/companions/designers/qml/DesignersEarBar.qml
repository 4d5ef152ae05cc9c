import QtQuick
import QtQuick.Controls
import Brimlet

// The buttons' labels are components that the button makes, which cannot be
// bound components on Qt 6.4, so the delegates here read this view's ids
// unqualified.
// qmllint disable unqualified

// The designers' ear bar: move, brush and eraser left of the cut-out, select
// subject, undo and the eyedropper's swatch right of it, each side one ear wide.
Item {
    id: root

    property real cutout

    implicitWidth: 2 * bar.earWidth + bar.gapWidth
    implicitHeight: 22

    DesignersEarBarModel {
        id: bar
        cutout: root.cutout
    }

    component EarKey: CompanionKey {
        width: 30
        height: 22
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
                NotchButton {
                    objectName: "swatch"
                    width: 30
                    height: 22
                    onClicked: bar.pick()
                    HelpTip {
                        text: bar.selectedHex
                    }
                    label: Component {
                        Rectangle {
                            radius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(7, 7) : 7
                            color: CompanionStyle.revision >= 0
                                   ? CompanionStyle.keyFill(0.432, 0.12) : "white"
                            Rectangle {
                                anchors.centerIn: parent
                                width: 14
                                height: 14
                                radius: 7
                                color: bar.selectedColor
                                border.width: 1
                                border.color: Qt.rgba(1, 1, 1, 0.35)
                            }
                        }
                    }
                }
            }
        }
    }
}
