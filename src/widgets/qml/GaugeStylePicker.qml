pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// Six tiles, two to a row, one per gauge style, each with three live sample
// gauges in its style; pressing a tile stores its style in "gauge.style" and
// every gauge redraws in it.
GridLayout {
    id: picker

    readonly property string selected: GaugeStyleSetting.resolve(GaugeStyleSetting.raw)

    columns: 2
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: GaugeStyleSetting.cases

        Rectangle {
            id: tile
            required property var modelData

            readonly property string raw: tile.modelData.raw
            readonly property bool selected: picker.selected === raw

            objectName: "gaugeTile-" + tile.modelData.raw
            Layout.fillWidth: true
            Layout.minimumWidth: 10
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            implicitWidth: stack.implicitWidth + 16
            implicitHeight: stack.implicitHeight + 16
            radius: 12
            color: GaugeStyleSetting.tileFill(selected)
            border.color: selected ? GaugeStyleSetting.accent : GaugeStyleSetting.idleBorder
            border.width: GaugeStyleSetting.tileBorderWidth(selected)

            Column {
                id: stack
                anchors.centerIn: parent
                spacing: 6

                Row {
                    objectName: "gaugePreview"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 186
                    height: 118
                    spacing: 8

                    Repeater {
                        model: GaugeStyleSetting.previews

                        StyledGauge {
                            id: previewGauge
                            required property var modelData
                            objectName: "previewGauge"
                            width: (186 - 2 * 8) / 3
                            height: 118
                            style: tile.raw
                            value: previewGauge.modelData.value
                            color: previewGauge.modelData.color
                            icon: previewGauge.modelData.icon
                            help: previewGauge.modelData.help
                            detail: previewGauge.modelData.detail
                        }
                    }
                }
                Label {
                    objectName: "gaugeTileName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tile.modelData.label
                    font.pixelSize: 12
                    font.weight: tile.selected ? Font.Bold : Font.Medium
                    color: tile.selected ? GaugeStyleSetting.accent : GaugeStyleSetting.idleLabel
                }
            }

            TapHandler {
                onTapped: GaugeStyleSetting.raw = tile.raw
            }
        }
    }
}
