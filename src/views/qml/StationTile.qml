import QtQuick
import QtQuick.Controls
import Brimlet

// One station of the radio tab's grid: its logo, name and subtitle, a pulsing
// wave while it is on air, and its favourite star at the right end. A click
// anywhere but the star plays it.
Rectangle {
    id: tile

    required property var station
    property bool current
    property bool favorite
    signal play()
    signal toggleFavorite()

    objectName: "stationTile"
    width: 196
    height: 48
    radius: 12
    color: current ? Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.18)
                   : Qt.rgba(1, 1, 1, 0.06)
    border.width: current ? 1 : 0
    border.color: Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.6)

    Item {
        id: label
        x: 8
        width: star.x - 8 - x
        height: parent.height

        StationLogo {
            id: logo
            anchors.verticalCenter: parent.verticalCenter
            station: tile.station
            size: 32
        }

        Column {
            anchors.left: logo.right
            anchors.leftMargin: 8
            anchors.right: wave.visible ? wave.left : parent.right
            anchors.rightMargin: wave.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Label {
                objectName: "name"
                width: parent.width
                text: tile.station ? tile.station.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.bold: true
                color: "white"
            }
            Label {
                objectName: "subtitle"
                width: parent.width
                text: tile.station ? tile.station.subtitle : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 9
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }

        RadioWaves {
            id: wave
            objectName: "onAir"
            visible: tile.current
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            symbol: "waveform"
            pixelSize: 11
            running: tile.current
        }

        TapHandler {
            onTapped: tile.play()
        }
    }

    FavoriteStar {
        id: star
        objectName: "tileStar"
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.verticalCenter: parent.verticalCenter
        size: 11
        favorite: tile.favorite
        onClicked: tile.toggleFavorite()
    }
}
