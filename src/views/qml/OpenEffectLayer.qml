import QtQuick
import Brimlet

// Holds the open panel's content and lays the chosen opening animation's
// effect on it: the start look while the notch opens or closes, carried to
// rest with the style's curve once the opening phase ends.
Item {
    id: layer

    property NotchState notchState
    default property alias content: holder.data

    OpenContentEffect {
        id: effect
        notchState: layer.notchState
        style: OpenAnimationSetting.style
        size: Qt.size(layer.width, layer.height)
        progress: resting ? 1 : 0
        Behavior on progress {
            NumberAnimation {
                duration: effect.resting ? OpenAnimationSetting.duration : effect.closeDuration
                easing: effect.resting ? OpenAnimationSetting.easing : effect.closeEasing
            }
        }
    }

    // Duo shows the upper half and a growing band of the lower one; where
    // shaders run the band fades out toward its lower edge, elsewhere it
    // darkens there.
    Item {
        objectName: "openEffectWindow"
        width: layer.width
        height: effect.visibleHeight
        clip: effect.folds
        layer.enabled: effect.folds && GraphicsEffects.available
        // The effect is made by the layer, out of this view's sight.
        // qmllint disable unqualified
        layer.effect: MaskEffect {
            mask: bandMask
        }
        // qmllint enable unqualified

        Item {
            id: holder
            objectName: "openEffectContent"
            width: layer.width
            height: layer.height
            opacity: effect.opacity
            transform: Matrix4x4 {
                matrix: effect.transform
            }
            // Mist blurs the content while it comes and goes, with the
            // painter where no shader runs.
            layer.enabled: effect.blur > 0 && GraphicsEffects.available
            // qmllint disable unqualified
            layer.effect: BlurEffect {
                radius: effect.blur
            }
            // qmllint enable unqualified
        }
        OutlineComposite {
            visible: effect.blur > 0 && !GraphicsEffects.available
            anchors.fill: holder
            mode: OutlineComposite.Blur
            radius: effect.blur
        }

        Rectangle {
            anchors.fill: holder
            visible: effect.brightnessOverlay.a > 0
            color: effect.brightnessOverlay
            transform: Matrix4x4 {
                matrix: effect.transform
            }
        }

        Rectangle {
            visible: effect.bandEndShade > 0 && !GraphicsEffects.available
            y: layer.height / 2
            width: layer.width
            height: effect.visibleHeight - y
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, effect.bandEndShade) }
            }
        }
    }

    // The band of the duo fold as a mask: opaque, then fading to its end.
    Item {
        id: bandMask
        visible: false
        width: layer.width
        height: effect.visibleHeight
        Rectangle {
            width: parent.width
            height: layer.height / 2
            color: "black"
        }
        Rectangle {
            y: layer.height / 2
            width: parent.width
            height: Math.max(0, parent.height - y)
            gradient: Gradient {
                GradientStop { position: 0; color: "black" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 1 - effect.bandEndShade) }
            }
        }
    }

    // The crease of the duo fold.
    Rectangle {
        anchors.fill: parent
        visible: effect.creaseOpacity > 0
        gradient: Gradient {
            GradientStop { position: 0.44; color: "transparent" }
            GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, effect.creaseOpacity) }
            GradientStop { position: 0.6; color: "transparent" }
        }
    }
}
