import QtQuick
import Brimlet

// Rain, drizzle, snow or a storm falling through the view from a line just
// above its top edge, with the particles of the last 15 seconds already in
// the air when it appears. A storm with `flash` lights the view twice near
// the end of every 7 seconds. Nothing is drawn outside `outline` (a
// QPainterPath in the view's coordinates) when one is given. Takes no
// input; runs only while shown.
Item {
    id: root

    property string kind
    property real intensity
    property real drift: 0
    property real scale: 1
    property bool flash
    property var outline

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

    PaintedPrecipitation {
        objectName: "fall"
        anchors.fill: parent
        cells: emitters
        outline: root.outline
    }
}
