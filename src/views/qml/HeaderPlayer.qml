import QtQuick
import Brimlet

// The mini player in the open notch's header, in a capsule: the artwork, the
// scrolling title and artist, and previous, play or pause, and next. While
// nothing plays it takes no space.
Item {
    id: root

    // The most the header gives it.
    property real maxWidth: 400
    // The item whose width the buttons' help stays within (the header).
    property Item tipBounds: null

    HeaderPlayerModel {
        id: player
    }

    // Dimmed, with the reason as its help, while it cannot act.
    component TransportButton: NotchButton {
        id: transport
        property real size
        property string reason
        signal tapped()

        width: 20
        height: 20
        anchors.verticalCenter: parent.verticalCenter
        pixelSize: size
        labelColor: Qt.rgba(1, 1, 1, 0.85)
        opacity: transport.reason === "" ? 1 : 0.35
        onClicked: if (transport.reason === "") transport.tapped()

        HelpTip {
            text: transport.reason
            bounds: root.tipBounds  // qmllint disable unqualified
        }
    }

    readonly property real fixedWidth: 4 + 18 + 3 * 20 + 4 * row.spacing + 2

    visible: player.hasTrack
    implicitWidth: visible ? fixedWidth + line.width : 0
    implicitHeight: visible ? row.implicitHeight + 4 : 0

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.07)
    }

    Row {
        id: row
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        ArtworkView {
            objectName: "playerArtwork"
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            radius: 4
            // QImage has no QML type the tooling knows.
            image: player.artwork  // qmllint disable type
        }

        SmoothMarquee {
            id: line
            objectName: "playerLine"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(40, Math.min(150, line.implicitWidth, root.maxWidth - root.fixedWidth))
            height: 13
            text: player.text
            font.family: NotchThemeSetting.family
            font.pixelSize: 11  // 10.5 points, whole pixels only
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.9)
            speed: 28
            rightward: false
        }

        TransportButton {
            objectName: "previousButton"
            symbol: "backward.fill"
            reason: player.transportReason
            size: 9
            onTapped: player.previous()
        }
        TransportButton {
            objectName: "playPauseButton"
            symbol: player.playSymbol
            reason: player.transportReason
            size: 11
            onTapped: player.playPause()
        }
        TransportButton {
            objectName: "nextButton"
            symbol: "forward.fill"
            reason: player.transportReason
            size: 9
            onTapped: player.next()
        }
    }
}
