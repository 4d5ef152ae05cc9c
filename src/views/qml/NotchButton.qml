import QtQuick
import QtQuick.Templates as T
import Brimlet

// A button of the notch: its label (symbol, text or both) is drawn with the
// press effect of the chosen notch theme, which restyles it at once when the
// theme changes. A label of several parts in their own colours can take the
// drawn one's place (`label`); it moves with the theme's press but is not lit.
T.AbstractButton {
    id: button

    property string symbol
    property color labelColor: "white"
    property real pixelSize: 12
    property bool bold: true
    property Component label

    implicitWidth: custom.active ? custom.implicitWidth : effectLabel.labelWidth
    implicitHeight: custom.active ? custom.implicitHeight : effectLabel.labelHeight

    ThemedPress {
        id: press
        // Only a change of the pressed state animates, with the theme's curve.
        pressAmount: button.pressed ? 1 : 0
        Behavior on pressAmount {
            NumberAnimation {
                duration: press.duration
                easing: press.easing
            }
        }
    }

    // The button is never restyled, so its content need not wait to be made.
    contentItem: Item {  // qmllint disable deferred-property-id
        Item {
            id: body
            objectName: "pressBody"
            anchors.centerIn: parent
            width: custom.active ? parent.width : effectLabel.width
            height: custom.active ? parent.height : effectLabel.height
            opacity: press.look.opacity
            transform: [
                Rotation {
                    origin.x: body.width / 2
                    origin.y: body.height / 2
                    axis { x: 1; y: 0; z: 0 }
                    angle: press.look.rotationX
                },
                Scale {
                    origin.x: body.width / 2
                    origin.y: body.height / 2
                    xScale: press.look.scale
                    yScale: press.look.scale
                },
                Translate {
                    y: press.look.offsetY
                }
            ]

            EffectLabel {
                id: effectLabel
                objectName: "pressLabel"
                visible: !custom.active
                width: implicitWidth
                height: implicitHeight
                text: button.text
                symbol: button.symbol
                color: button.labelColor
                pixelSize: button.pixelSize
                bold: button.bold
                fontFamily: NotchThemeSetting.family
                look: press.look
            }

            Loader {
                id: custom
                active: button.label !== null
                anchors.fill: parent
                sourceComponent: button.label
            }
        }
    }
}
