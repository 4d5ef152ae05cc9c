import QtQuick
import Brimlet

// Rain or snow over the open panel while it falls outside; it takes no
// input, so the panel beneath stays usable.
Item {
    id: root

    enabled: false

    PanelWeatherModel {
        id: panel
        shown: root.visible
    }

    PrecipitationView {
        objectName: "panelPrecipitation"
        anchors.fill: parent
        visible: opacity > 0
        opacity: panel.shows ? panel.layerOpacity : 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
        kind: panel.kind
        intensity: panel.intensity
        flash: true
    }
}
