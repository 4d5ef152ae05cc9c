import QtQuick
import Brimlet

// The content of one notch panel: the notch hanging from the top edge at the
// size of its state, its background and theme layers, and the open content or
// the one view that the collapsed notch shows.
Item {
    id: root

    property NotchState notchState

    NotchRootViewModel {
        id: notch
        notchState: root.notchState
    }

    Item {
        id: shell
        objectName: "shell"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.notchState ? root.notchState.topGap : 0
        width: notch.frameWidth
        height: notch.frameHeight
        clip: true
        // The outline opens and closes with the chosen opening animation's curve.
        Behavior on width { NumberAnimation { duration: OpenAnimationSetting.duration; easing: OpenAnimationSetting.easing } }
        Behavior on height { NumberAnimation { duration: OpenAnimationSetting.duration; easing: OpenAnimationSetting.easing } }

        NotchBackgroundItem {
            objectName: "background"
            anchors.fill: parent
            topRadius: notch.topRadius
            bottomRadius: notch.bottomRadius
            island: notch.island
            background: notch.background
            primaryTint: notch.primaryTint
            secondaryTint: notch.secondaryTint
        }

        ThemeBackdrop {
            objectName: "backdrop"
            visible: notch.themeLayers
            anchors.fill: parent
            theme: NotchThemeSetting.theme
            topRadius: notch.topRadius
            bottomRadius: notch.bottomRadius
            island: notch.island
        }

        Loader {
            objectName: "collapsedContent"
            active: !notch.showExpandedContent
            anchors.fill: parent
            sourceComponent: {
                switch (notch.collapsedView) {
                case "activity": return activityView
                case "holiday": return holidayView
                case "ticker": return tickerView
                case "": return null
                default: return placeholder
                }
            }
        }

        Component {
            id: activityView
            ActivityView {
                notchState: root.notchState
            }
        }
        Component {
            id: holidayView
            CollapsedHolidayView {
                holiday: notch.holiday
                notchHeight: root.notchState ? root.notchState.notchSize.height : 0
            }
        }
        Component {
            id: tickerView
            IdleTickerView {
                notchState: root.notchState
                modeRaw: notch.tickerMode
                custom: notch.tickerText
            }
        }
        Component {
            id: placeholder
            Placeholder {
                name: notch.collapsedView
            }
        }

        HolidayLayer {
            visible: notch.expanded && notch.hasHoliday
            anchors.fill: parent
            holiday: notch.holiday
        }

        Loader {
            objectName: "expandedContent"
            active: notch.showExpandedContent
            anchors.fill: parent
            sourceComponent: ExpandedView {
                notchState: root.notchState
            }
        }

        ThemeBorder {
            objectName: "border"
            visible: notch.expanded
            anchors.fill: parent
            theme: NotchThemeSetting.theme
            topRadius: notch.topRadius
            bottomRadius: notch.bottomRadius
            island: notch.island
        }

        NotchBackgroundItem {
            objectName: "glassRim"
            visible: notch.glassRim
            anchors.fill: parent
            rim: true
            topRadius: notch.topRadius
            bottomRadius: notch.bottomRadius
            island: notch.island
        }

        TapHandler {
            onTapped: notch.openOnTap()
        }
    }
}
