import QtQuick
import Brimlet

// The screen lamp behind the open panel's content: a warm fill below the
// notch's own band, with a white glow along its edges at high levels.
Item {
    id: root

    property real level: 1.0
    property real topInset: 0

    MirrorLamp {
        id: lamp
        level: root.level
    }

    Item {
        objectName: "lamp"
        y: root.topInset + 2
        width: parent.width
        height: Math.max(0, parent.height - y)

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        Rectangle {
            objectName: "lampFill"
            anchors.fill: parent
            color: Qt.rgba(1.0, 0.975, 0.93, 1)
            opacity: lamp.fillOpacity
        }
        // The glow is the border blurred where shaders run; the software
        // renderer draws none.
        Item {
            objectName: "lampGlow"
            anchors.fill: parent
            visible: opacity > 0 && GraphicsEffects.available
            opacity: lamp.glowOpacity
            layer.enabled: visible
            layer.effect: BlurEffect {
                radius: 12
            }

            Rectangle {
                anchors.fill: parent
                radius: 22
                color: "transparent"
                border.width: 34
                border.color: "white"
            }
        }
    }
}
