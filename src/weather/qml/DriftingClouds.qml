import QtQuick
import Brimlet

// The clouds of a weather scene, drifting left to right across it on the
// motion clock, only while the clouds show and are not paused; paused
// clouds stand where their drift left them. Nothing of them is drawn
// outside `outline` (a QPainterPath in the view's coordinates) when one is
// given.
Item {
    id: root

    property int count
    property real cloudOpacity: 1
    property real speed: 1
    property bool dark
    property real speedFactor: 0.2
    property bool paused
    property var outline

    enabled: false

    CloudsLayout {
        id: layout
        count: root.count
        cloudOpacity: root.cloudOpacity
        speed: root.speed
        dark: root.dark
        speedFactor: root.speedFactor
        width: root.width
        height: root.height
        running: root.visible && !root.paused
    }

    // Delegates read this view's ids, which the tooling of Qt 6.4 cannot bind.
    // qmllint disable unqualified
    Repeater {
        model: layout.clouds
        delegate: CloudItem {
            id: cloud
            objectName: "cloud"
            required property var modelData
            readonly property real centreX: cloud.modelData.speed > 0
                ? -width + (cloud.modelData.phase + cloud.modelData.speed * layout.elapsed)
                  % cloud.modelData.travel
                : -width
            width: cloud.modelData.cloudWidth
            height: 0.53 * width
            x: centreX - width / 2
            y: cloud.modelData.baseY - 0.36 * width
            topColor: layout.topColor
            bottomColor: layout.bottomColor
            outline: root.outline
        }
    }
    // qmllint enable unqualified
}
