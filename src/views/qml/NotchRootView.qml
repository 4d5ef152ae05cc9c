import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Brimlet

// The content of one notch panel: the notch hanging from the top edge at the
// size of its state, its background and theme layers, and the open content or
// the one view that the collapsed notch shows. The content's labels and
// controls take the theme's font from here.
Control {
    id: root

    property NotchState notchState

    hoverEnabled: false
    font.family: NotchThemeSetting.family

    NotchRootViewModel {
        id: notch
        notchState: root.notchState
    }

    // The open notch's own shadow, without the glass style. Where the shell
    // is cut to the outline by erasing around it, the shadow comes after it,
    // hollow inside the outline.
    NotchBackgroundItem {
        objectName: "shadow"
        visible: notch.shadow
        z: GraphicsEffects.available ? 0 : 1
        shadow: true
        hollow: !GraphicsEffects.available
        x: shell.x - shadowMargin
        y: shell.y - shadowMargin
        width: shell.width + 2 * shadowMargin
        height: shell.height + 2 * shadowMargin
        topRadius: shell.topRadius
        bottomRadius: shell.bottomRadius
        island: notch.island
    }

    Item {
        id: shell
        objectName: "shell"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.notchState ? root.notchState.topGap : 0
        width: notch.frameWidth
        height: notch.frameHeight
        clip: true
        // The outline's size and radii move with the animation of the change
        // that moved them.
        property real topRadius: notch.topRadius
        property real bottomRadius: notch.bottomRadius
        Behavior on width { NumberAnimation { id: widthMotion; duration: notch.shapeDuration; easing: notch.shapeEasing } }
        Behavior on height { NumberAnimation { id: heightMotion; duration: notch.shapeDuration; easing: notch.shapeEasing } }
        Behavior on topRadius { NumberAnimation { id: topMotion; duration: notch.shapeDuration; easing: notch.shapeEasing } }
        Behavior on bottomRadius { NumberAnimation { id: bottomMotion; duration: notch.shapeDuration; easing: notch.shapeEasing } }
        readonly property bool reshaping: widthMotion.running || heightMotion.running
                                          || topMotion.running || bottomMotion.running

        // Clicks count only inside the outline. While the outline moves, the
        // content that does not move with it is cut to the outline: by a mask
        // where shaders run, else by erasing around the outline. At rest the
        // content keeps inside its insets, and a mask would render the whole
        // notch twice a frame for nothing.
        containmentMask: background
        layer.enabled: reshaping && GraphicsEffects.available
        // qmllint disable unqualified
        layer.effect: OpacityMask {
            maskSource: outlineMask
        }
        // qmllint enable unqualified

        // A painted item hands its own texture to an effect only while it
        // is shown; held in a plain item, the effect draws the hidden mask.
        Item {
            id: outlineMask
            visible: false
            anchors.fill: parent
            NotchBackgroundItem {
                anchors.fill: parent
                topRadius: shell.topRadius
                bottomRadius: shell.bottomRadius
                island: notch.island
            }
        }

        NotchBackgroundItem {
            id: background
            objectName: "background"
            anchors.fill: parent
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
            background: notch.background
            primaryTint: notch.primaryTint
            secondaryTint: notch.secondaryTint
        }

        // The mirror's lamp lights the open panel behind its content.
        Item {
            anchors.fill: parent
            opacity: notch.showMirrorLamp ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 250 } }

            Loader {
                objectName: "mirrorLamp"
                anchors.fill: parent
                active: parent.visible
                // qmllint disable unqualified
                sourceComponent: MirrorLampLight {
                    level: notch.mirrorLampLevel
                    topInset: notch.mirrorLampTop
                }
                // qmllint enable unqualified
            }
        }

        ThemeBackdrop {
            objectName: "backdrop"
            visible: notch.themeLayers
            anchors.fill: parent
            theme: NotchThemeSetting.theme
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        ThemeMotion {
            objectName: "motion"
            visible: notch.themeLayers
            anchors.fill: parent
            theme: NotchThemeSetting.theme
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
            reduceMotion: ReduceMotionSetting.on
        }
        // The moving decorations keep to the outline by a clip of their own;
        // the software renderer clips to rectangles only, so what they draw
        // beside the outline is erased there.
        OutlineComposite {
            visible: notch.themeLayers && !GraphicsEffects.available
            anchors.fill: parent
            mode: OutlineComposite.ClearOutside
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        Loader {
            objectName: "collapsedContent"
            active: !notch.showExpandedContent
            anchors.fill: parent
            sourceComponent: {
                switch (notch.collapsedView) {
                case "activity": return activityView
                case "music": return musicView
                case "holiday": return holidayView
                case "privacy": return privacyPill
                case "ticker": return tickerView
                case "pet": return petView
                case "translation": return translationView
                case "transfer": return transferView
                case "reminder": return reminderView
                case "radio": return radioView
                case "": return null
                default: return placeholder
                }
            }
        }

        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        Component {
            id: activityView
            ActivityView {
                notchState: root.notchState
            }
        }
        Component {
            id: musicView
            CollapsedMusicView {
                notchState: root.notchState
            }
        }
        Component {
            id: privacyPill
            PrivacyPill {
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
                showPet: notch.petInNotch
                modeRaw: notch.tickerMode
                custom: notch.tickerText
            }
        }
        Component {
            id: petView
            CollapsedPetView {
                notchState: root.notchState
            }
        }
        Component {
            id: transferView
            TransferCard {
                notchState: root.notchState
            }
        }
        Component {
            id: reminderView
            ReminderCard {
                notchState: root.notchState
            }
        }
        Component {
            id: translationView
            TranslationCard {
                notchState: root.notchState
            }
        }
        Component {
            id: radioView
            CollapsedRadioView {
                notchState: root.notchState
            }
        }
        Component {
            id: placeholder
            Placeholder {
                name: notch.collapsedView
            }
        }
        // qmllint enable unqualified

        HolidayLayer {
            visible: notch.expanded && notch.hasHoliday
            anchors.fill: parent
            holiday: notch.holiday
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        PanelWeather {
            objectName: "panelWeather"
            visible: notch.showExpandedContent
            anchors.fill: parent
            outline: notch.outline
        }

        OpenEffectLayer {
            objectName: "openEffect"
            anchors.fill: parent
            notchState: root.notchState

            Loader {
                id: expandedContent
                objectName: "expandedContent"
                active: notch.showExpandedContent
                anchors.fill: parent
                // qmllint disable unqualified
                sourceComponent: ExpandedView {
                    notchState: root.notchState
                }
                // The terminal theme tints the whole open panel its green.
                layer.enabled: active && notch.multipliesContent && GraphicsEffects.available
                layer.effect: Blend {
                    foregroundSource: multiplyColour
                    mode: "multiply"
                }
                // qmllint enable unqualified
            }
            Rectangle {
                id: multiplyColour
                visible: false
                anchors.fill: expandedContent
                color: notch.contentMultiply
            }
            OutlineComposite {
                objectName: "softwareMultiply"
                visible: expandedContent.active && notch.multipliesContent
                         && !GraphicsEffects.available
                anchors.fill: expandedContent
                color: notch.contentMultiply
                topRadius: shell.topRadius
                bottomRadius: shell.bottomRadius
                island: notch.island
            }
        }

        // The drop style lands with a ripple and a splash at the notch's foot.
        Loader {
            objectName: "splash"
            active: notch.showSplash
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            // qmllint disable unqualified
            sourceComponent: Item {
                width: droplets.width
                height: droplets.height

                SplashRipple {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                }
                SplashDroplets {
                    id: droplets
                    width: shell.width
                    height: splashHeight
                    NumberAnimation on elapsed {
                        from: 0
                        to: droplets.lifetime
                        duration: droplets.lifetime * 1000
                    }
                }
            }
            // qmllint enable unqualified
        }

        ThemeBorder {
            objectName: "border"
            visible: notch.expanded
            anchors.fill: parent
            theme: NotchThemeSetting.theme
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        NotchBackgroundItem {
            objectName: "glassRim"
            visible: notch.glassRim
            anchors.fill: parent
            rim: true
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        OutlineComposite {
            objectName: "softwareClip"
            visible: shell.reshaping && !GraphicsEffects.available
            anchors.fill: parent
            mode: OutlineComposite.ClearOutside
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        TapHandler {
            onTapped: notch.openOnTap()
        }
    }

    // Cuts the shell back where a side lobe stepped aside for the menu bar.
    MagnetMaskModifier {
        anchors.fill: shell
        source: shell
        notchState: root.notchState
        topRadius: shell.topRadius
        bottomRadius: shell.bottomRadius
        island: notch.island
    }
}
