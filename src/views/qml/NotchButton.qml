import QtQuick
import QtQuick.Templates as T
import Brimlet

// A button of the notch: its label (symbol, text or both) is drawn with the
// press effect of the chosen notch theme, which restyles it at once when the
// theme changes.
T.AbstractButton {
    id: button

    property string symbol
    property color labelColor: "white"
    property real pixelSize: 12
    property bool bold: true

    implicitWidth: label.labelWidth
    implicitHeight: label.labelHeight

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

    contentItem: Item {
        EffectLabel {
            id: label
            objectName: "pressLabel"
            anchors.centerIn: parent
            width: implicitWidth
            height: implicitHeight
            text: button.text
            symbol: button.symbol
            color: button.labelColor
            pixelSize: button.pixelSize
            bold: button.bold
            look: press.look
            opacity: press.look.opacity
            transform: [
                Rotation {
                    origin.x: label.width / 2
                    origin.y: label.height / 2
                    axis { x: 1; y: 0; z: 0 }
                    angle: press.look.rotationX
                },
                Scale {
                    origin.x: label.width / 2
                    origin.y: label.height / 2
                    xScale: press.look.scale
                    yScale: press.look.scale
                },
                Translate {
                    y: press.look.offsetY
                }
            ]
        }
    }
}
