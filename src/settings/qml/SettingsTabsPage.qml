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
        // One row per tab for as long as the page lives: a moved row slides
        // to its new place.
        Item {
            width: parent.width
            height: tabs.tabs.length * 40

            Repeater {
                model: tabs.tabs
                TabRow {
                    required property string modelData
                    readonly property int place: tabs.places[modelData]
                    readonly property var info: tabs.rows[place]
                    objectName: "tabRow-" + modelData
                    y: place * height
                    title: info.title
                    icon: info.icon
                    isOn: info.isOn
                    canUp: info.canUp
                    canDown: info.canDown
                    onToggle: tabs.toggle(modelData)
                    onMove: step => tabs.move(place, step)

                    Behavior on y {
                        NumberAnimation {
                            duration: tabs.springDuration
                            easing: tabs.springEasing
                        }
                    }
                }
            }
        }
    }
}
