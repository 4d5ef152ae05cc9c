import QtQuick
import Brimlet

// Rain or snow over the open panel while it falls outside; it takes no
// input, so the panel beneath stays usable. Nothing falls outside
// `outline` (a QPainterPath in this item's coordinates) when one is given.
Item {
    id: root

    property var outline

    enabled: false

    PanelWeatherModel {
        id: panel
        shown: root.visible
    }

    PrecipitationView {
        id: fall
        objectName: "panelPrecipitation"
        anchors.fill: parent
        visible: opacity > 0
        opacity: panel.shows ? panel.layerOpacity : 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
        flash: true
        outline: root.outline
    }

    // The last fall stays while the layer fades out.
    Binding {
        target: fall
        property: "kind"
        value: panel.kind
        when: panel.shows
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: fall
        property: "intensity"
        value: panel.intensity
        when: panel.shows
        restoreMode: Binding.RestoreNone
    }
}
