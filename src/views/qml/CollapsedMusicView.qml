import QtQuick
import Brimlet

// The collapsed notch while music plays: the artwork at the left and the
// level bars at the right.
Item {
    id: root

    property NotchState notchState

    CollapsedMusicViewModel {
        id: music
        notchState: root.notchState
    }

    ArtworkView {
        objectName: "artwork"
        x: music.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        size: music.unit
        radius: music.artworkRadius
        // QImage has no QML type the tooling knows.
        image: music.artwork  // qmllint disable type
    }

    EqualizerBars {
        objectName: "equalizer"
        anchors.right: parent.right
        anchors.rightMargin: music.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        width: music.barsWidth
        height: music.barsHeight
    }
}
