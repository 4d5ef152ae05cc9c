import QtQuick
import QtQuick.Particles
import Brimlet

// Rain, drizzle, snow or a storm falling through the view from a line just
// above its top edge, with the particles of the last 15 seconds already in
// the air when it appears. A storm with `flash` lights the view twice near
// the end of every 7 seconds. Takes no input; runs only while shown. Where
// the scene graph draws no particles, the same cells are painted.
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
        id: emitters
        kind: root.kind
        intensity: root.intensity
        drift: root.drift
        scale: root.scale
        flash: root.flash
    }

    ParticleSystem {
        id: particleSystem
        running: root.visible && !emitters.painted
    }

    PaintedPrecipitation {
        objectName: "paintedFall"
        anchors.fill: parent
        visible: emitters.painted
        cells: emitters
    }

    // Delegates read this view's ids, which the tooling of Qt 6.4 cannot bind.
    // qmllint disable unqualified
    Repeater {
        model: emitters.painted ? [] : emitters.cells
        delegate: Item {
            id: cell
            required property var modelData
            required property int index

            ImageParticle {
                system: particleSystem
                groups: ["fall" + cell.index]
                source: cell.modelData.image
                color: "white"
                alpha: cell.modelData.alpha
                alphaVariation: cell.modelData.alphaVariation
            }
            Emitter {
                objectName: "emitter"
                system: particleSystem
                group: "fall" + cell.index
                x: -0.05 * root.width
                y: -12
                width: 1.1 * root.width
                height: 1
                emitRate: cell.modelData.emitRate
                lifeSpan: cell.modelData.lifeSpan
                size: cell.modelData.size
                sizeVariation: cell.modelData.sizeVariation
                startTime: 15000
                velocity: AngleDirection {
                    angle: cell.modelData.angle
                    angleVariation: cell.modelData.angleVariation
                    magnitude: cell.modelData.velocity
                    magnitudeVariation: cell.modelData.velocityRange
                }
                acceleration: PointDirection {
                    x: cell.modelData.xAcceleration
                    y: cell.modelData.yAcceleration
                }
            }
        }
    }
    // qmllint enable unqualified

    Rectangle {
        objectName: "flash"
        anchors.fill: parent
        color: "white"
        visible: emitters.blinks && root.visible

        // 0 until 6.3 s, then 0.35, 0, 0.2 and 0 again by 7 s.
        SequentialAnimation on opacity {
            running: emitters.blinks && root.visible
            loops: Animation.Infinite
            NumberAnimation { to: 0; duration: 0 }
            PauseAnimation { duration: 6300 }
            NumberAnimation { to: 0.35; duration: 105 }
            NumberAnimation { to: 0; duration: 105 }
            NumberAnimation { to: 0.2; duration: 140 }
            NumberAnimation { to: 0; duration: 350 }
        }
    }
}
