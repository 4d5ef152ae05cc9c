pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// The tabs page: every tab of the open notch but settings, each shown or
// hidden by its switch and moved by its arrows.
Column {
    id: page

    width: parent ? parent.width : implicitWidth
    spacing: 14

    TabsPageModel {
        id: tabs
    }

    SettingsDescription {
        text: "Włącz albo wyłącz zakładkę i zmień jej miejsce strzałkami."
    }
    SettingsGroup {
        Repeater {
            model: tabs.rows
            TabRow {
                required property var modelData
                required property int index
                objectName: "tabRow-" + modelData.raw
                title: modelData.title
                icon: modelData.icon
                isOn: modelData.isOn
                canUp: modelData.canUp
                canDown: modelData.canDown
                onToggle: tabs.toggle(modelData.raw)
                onMove: step => tabs.move(index, step)
            }
        }
    }
}
