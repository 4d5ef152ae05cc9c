pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The menu of the notch's opening animations; a choice replays the opening
// of every open notch with it.
SettingsMenuButton {
    id: root

    symbol: "sparkles"
    title: animations.label
    tooltip: "Animacja"
    menu: PanelMenu {
        objectName: "animationMenu"
        Repeater {
            model: animations.animations
            PanelMenuItem {
                required property var modelData
                objectName: "animation-" + modelData.raw
                text: modelData.title
                symbolRoom: true
                symbol: animations.current === modelData.raw ? "checkmark" : modelData.symbol
                onTriggered: animations.choose(modelData.raw)
            }
        }
    }

    AnimationMenuModel {
        id: animations
    }
}
