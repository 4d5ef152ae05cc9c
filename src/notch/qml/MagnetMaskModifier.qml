import QtQuick
import Brimlet

// Masks `source` (the notch shell, which this item covers) with the magnet
// mask while a side lobe stepped aside; otherwise `source` shows unchanged.
// The cut widths follow the state's `magnetLeft` and `magnetRight` with a
// spring; the radii and the island flag follow the outline at once.
Item {
    id: modifier

    property Item source
    property NotchState notchState
    property real topRadius
    property real bottomRadius
    property bool island
    readonly property bool active: notchState !== null
                                   && (notchState.magnetLeft > 0 || notchState.magnetRight > 0)

    // A painted item hands its own texture to an effect only while it is
    // shown; held in a plain item, the effect draws the hidden mask.
    Item {
        id: maskHolder
        anchors.fill: parent
        visible: false

        MagnetMaskItem {
            id: mask
            objectName: "mask"
            anchors.fill: parent
            cutLeft: modifier.notchState ? modifier.notchState.magnetLeft : 0
            cutRight: modifier.notchState ? modifier.notchState.magnetRight : 0
            topRadius: modifier.topRadius
            bottomRadius: modifier.bottomRadius
            island: modifier.island
            notch: modifier.notchState ? modifier.notchState.notchSize : Qt.size(0, 0)
            Behavior on cutLeft { NumberAnimation { duration: mask.springDuration; easing: mask.springEasing } }
            Behavior on cutRight { NumberAnimation { duration: mask.springDuration; easing: mask.springEasing } }
        }
    }

    // The masked picture takes the shell's place while it shows; where no
    // shader runs, what the shell drew beside the mask is erased instead.
    Loader {
        objectName: "maskedSource"
        anchors.fill: parent
        active: modifier.active && GraphicsEffects.available
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        sourceComponent: Item {
            ShaderEffectSource {
                id: shellPicture
                anchors.fill: parent
                visible: false
                sourceItem: modifier.source
                hideSource: true
            }
            MaskEffect {
                anchors.fill: parent
                source: shellPicture
                mask: maskHolder
            }
        }
        // qmllint enable unqualified
    }

    MagnetCut {
        objectName: "softwareCut"
        anchors.fill: parent
        visible: modifier.active && !GraphicsEffects.available
        mask: mask
    }
}
