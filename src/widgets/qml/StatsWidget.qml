pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Brimlet

// The statistics widget of the widget board: processor, memory and, on a
// machine with an internal battery, battery gauges side by side, in the
// gauge style the user picked. The statistics are sampled only while the
// widget is visible.
Item {
    id: root

    StatsWidgetModel {
        id: stats
        active: root.visible
        styleRaw: GaugeStyleSetting.raw
    }

    // One gauge of the row, sharing the width with the others.
    component ReadingGauge: StyledGauge {
        property gaugeReading reading

        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        style: stats.style
        value: reading.value
        color: reading.color
        icon: reading.icon
        help: reading.help
        detail: reading.detail
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8

        ReadingGauge {
            objectName: "cpuGauge"
            reading: stats.cpuGauge
        }
        ReadingGauge {
            objectName: "memoryGauge"
            reading: stats.memoryGauge
        }
        ReadingGauge {
            objectName: "batteryGauge"
            visible: stats.hasBattery
            reading: stats.batteryGauge
        }
    }
}
