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

    RowLayout {
        anchors.fill: parent
        spacing: 8

        StyledGauge {
            objectName: "cpuGauge"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            style: stats.style
            value: stats.cpu
            color: stats.cpuColor
            icon: "cpu"
            help: qsTr("Procesor")
            detail: stats.cpuDetail
        }
        StyledGauge {
            objectName: "memoryGauge"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            style: stats.style
            value: stats.memory
            color: stats.memoryColor
            icon: "memorychip"
            help: qsTr("Pamięć")
        }
        StyledGauge {
            objectName: "batteryGauge"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            visible: stats.hasBattery
            style: stats.style
            value: stats.battery
            color: stats.batteryColor
            icon: stats.batteryIcon
            help: qsTr("Bateria")
            detail: stats.batteryDetail
        }
    }
}
