import QtQuick
import Brimlet

// One reading from 0 to 1 drawn in a gauge style: the liquid tank for the
// liquid style, else a card. It fills the room its container gives it.
Item {
    id: gauge

    // The raw name of the style; a text that names none draws liquid.
    property string style
    property real value
    property color color: "white"
    property string icon
    property string help
    // Empty for none.
    property string detail

    readonly property bool liquid: GaugeStyleSetting.resolve(style) === "liquid"

    Loader {
        objectName: "gaugeLoader"
        anchors.fill: parent
        sourceComponent: gauge.liquid ? liquidGauge : cardGauge
    }

    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    Component {
        id: liquidGauge

        LiquidGauge {
            objectName: "liquidGauge"
            value: gauge.value
            gaugeColor: gauge.color
            icon: gauge.icon
            help: gauge.help
            detail: gauge.detail
        }
    }

    Component {
        id: cardGauge

        GaugeCard {
            objectName: "gaugeCard"
            style: gauge.style
            value: gauge.value
            gaugeColor: gauge.color
            icon: gauge.icon
            help: gauge.help
            detail: gauge.detail
        }
    }
    // qmllint enable unqualified
}
