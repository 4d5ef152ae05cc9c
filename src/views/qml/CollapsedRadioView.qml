import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch while the radio plays: the station's icon in the left
// lobe, the waves in the right one, and the station and title gliding
// rightward under the cut-out.
Item {
    id: root

    property NotchState notchState

    RadioLineModel {
        id: line
        notchState: root.notchState
    }

    Item {
        id: top
        width: parent.width
        height: line.rowHeight

        Item {
            width: line.sideWidth
            height: parent.height

            ArtworkItem {
                id: icon
                objectName: "radioIcon"
                anchors.centerIn: parent
                width: line.iconSize
                height: line.iconSize
                radius: 0.24 * line.iconSize
                // QImage has no QML type the tooling knows.
                image: line.artwork  // qmllint disable type

                Label {
                    visible: !icon.hasImage
                    anchors.centerIn: parent
                    text: Symbol.text("radio.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 0.6 * line.iconSize
                    font.weight: Font.DemiBold
                    color: Accent.color
                }
            }
        }

        Item {
            anchors.right: parent.right
            width: line.sideWidth
            height: parent.height

            RadioWaves {
                objectName: "radioWaves"
                anchors.centerIn: parent
                pixelSize: 0.62 * line.iconSize
                running: line.playing
            }
        }
    }

    SmoothMarquee {
        objectName: "radioLine"
        anchors.top: top.bottom
        anchors.topMargin: 2
        x: 14
        width: parent.width - 28
        height: 14
        text: line.streamLine
        color: line.textColor
        font.family: NotchThemeSetting.family
        font.pixelSize: 11
        font.weight: Font.DemiBold
        speed: 18
        rightward: true
    }
}
