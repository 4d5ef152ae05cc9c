import QtQuick
import Brimlet

// The collapsed notch while music plays: the artwork at the left and the
// notch's pet dancing at the right, or the level bars without a pet.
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

    Item {
        objectName: "petFrame"
        visible: music.petKind !== ""
        anchors.right: parent.right
        anchors.rightMargin: music.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        width: music.unit
        height: music.unit

        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        Loader {
            anchors.centerIn: parent
            active: parent.visible
            sourceComponent: PetView {
                id: dancing
                objectName: "dancingPet"
                width: music.unit * (1 + 2 * dancing.reach)
                height: width
                kind: music.petKind
                mood: music.petMood
            }
        }
    }

    Loader {
        anchors.right: parent.right
        anchors.rightMargin: music.sidePadding
        anchors.verticalCenter: parent.verticalCenter
        active: music.petKind === ""
        sourceComponent: EqualizerBars {
            objectName: "equalizer"
            width: music.barsWidth
            height: music.barsHeight
        }
    }
    // qmllint enable unqualified
}
