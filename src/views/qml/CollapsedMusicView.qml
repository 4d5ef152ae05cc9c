import QtQuick
import Brimlet

// The collapsed notch while music plays: the artwork at the left and, at the
// right, the pet dancing or the level bars.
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

    Loader {
        objectName: "trailing"
        anchors.right: parent.right
        anchors.rightMargin: music.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: music.showsPet ? pet : bars
    }

    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    Component {
        id: pet
        // The dancing pet is drawn by the pet's own views.
        Placeholder {
            name: "pet"
            width: music.unit
            height: music.unit
        }
    }
    Component {
        id: bars
        EqualizerBars {
            objectName: "equalizer"
            width: music.barsWidth
            height: music.barsHeight
        }
    }
    // qmllint enable unqualified
}
