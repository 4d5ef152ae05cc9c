import QtQuick
import QtQuick.Controls
import Brimlet

// The playing radio in one row: the station's picture, the gliding station
// and title line, and the waves, in a normal and a thin size.
Item {
    id: root

    property bool thin

    RadioLineModel {
        id: line
    }

    readonly property real artSize: thin ? 13 : 22

    implicitHeight: Math.max(artSize, thin ? 13 : 16)

    ArtworkItem {
        id: art
        objectName: "stripArt"
        anchors.verticalCenter: parent.verticalCenter
        width: root.artSize
        height: root.artSize
        radius: root.thin ? 3 : 5
        // QImage has no QML type the tooling knows.
        image: line.artwork  // qmllint disable type

        Label {
            visible: !art.hasImage
            anchors.centerIn: parent
            text: Symbol.text("radio.fill")
            font.family: Symbol.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Accent.color
        }
    }

    MarqueeText {
        objectName: "stripLine"
        anchors.left: art.right
        anchors.leftMargin: root.thin ? 6 : 8
        anchors.right: waves.left
        anchors.rightMargin: root.thin ? 6 : 8
        anchors.verticalCenter: parent.verticalCenter
        height: root.thin ? 13 : 16
        text: line.streamLine
        color: line.textColor
        font.pixelSize: root.thin ? 11 : 12  // 10.5 points, whole pixels only
        font.weight: Font.DemiBold
    }

    RadioWaves {
        id: waves
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        pixelSize: root.thin ? 9 : 11
        running: line.playing
    }
}
