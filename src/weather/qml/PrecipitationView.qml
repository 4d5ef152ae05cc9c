import QtQuick
import QtQuick.Particles
import Brimlet

// Rain, drizzle, snow or a storm falling through the view from a line just
// above its top edge, with the particles of the last 15 seconds already in
// the air when it appears. A storm with `flash` lights the view twice near
// the end of every 7 seconds. Takes no input; runs only while shown.
Item {
    id: root

    property string kind
    property real intensity
    property real drift: 0
    property real scale: 1
    property bool flash

    clip: true
    enabled: false

    PrecipitationCells {
        id: cells
        kind: root.kind
        intensity: root.intensity
        drift: root.drift
        scale: root.scale
        flash: root.flash
    }

    ParticleSystem {
        id: system
        running: root.visible
    }

    Repeater {
        model: cells.cells
        delegate: Item {
            required property var modelData
            required property int index

            ImageParticle {
                system: system
                groups: ["fall" + index]
                source: modelData.image
                color: "white"
                alpha: modelData.alpha
                alphaVariation: modelData.alphaVariation
            }
            Emitter {
                objectName: "emitter"
                system: system
                group: "fall" + index
                x: -0.05 * root.width
                y: -12
                width: 1.1 * root.width
                height: 1
                emitRate: modelData.emitRate
                lifeSpan: modelData.lifeSpan
                size: modelData.size
                sizeVariation: modelData.sizeVariation
                startTime: 15000
                velocity: AngleDirection {
                    angle: modelData.angle
                    angleVariation: modelData.angleVariation
                    magnitude: modelData.velocity
                    magnitudeVariation: modelData.velocityRange
                }
                acceleration: PointDirection {
                    x: modelData.xAcceleration
                    y: modelData.yAcceleration
                }
            }
        }
    }

    Rectangle {
        objectName: "flash"
        anchors.fill: parent
        color: "white"
        opacity: 0

        // 0 until 6.3 s, then 0.35, 0, 0.2 and 0 again by 7 s.
        SequentialAnimation on opacity {
            running: cells.blinks && root.visible
            loops: Animation.Infinite
            PauseAnimation { duration: 6300 }
            NumberAnimation { to: 0.35; duration: 105 }
            NumberAnimation { to: 0; duration: 105 }
            NumberAnimation { to: 0.2; duration: 140 }
            NumberAnimation { to: 0; duration: 350 }
        }
    }
}
