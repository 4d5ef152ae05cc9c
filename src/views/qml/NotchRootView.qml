import QtQuick
import QtQuick.Templates as T
import Brimlet

// The content of one notch panel: the notch hanging from the top edge at the
// size of its state, its background and theme layers, and the open content or
// the one view that the collapsed notch shows. The content's labels and
// controls take the theme's font from here: a template control, so that the
// start loads no style.
T.Control {
    id: root

    property NotchState notchState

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
        layer.effect: MaskEffect {
            mask: outlineMask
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
                Component.onCompleted: setSource("MirrorLampLight.qml", {
                    level: Qt.binding(() => notch.mirrorLampLevel),
                    topInset: Qt.binding(() => notch.mirrorLampTop)
                })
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

        // Each view is made from its file when first shown, so that a start
        // compiles only the one the collapsed notch shows.
        Loader {
            objectName: "collapsedContent"
            active: !notch.showExpandedContent
            anchors.fill: parent
            readonly property string view: notch.collapsedView
            // The view may change while the notch is still being made.
            property string loadedView
            onViewChanged: load()
            Component.onCompleted: load()
            function load() {
                if (view === loadedView)
                    return
                loadedView = view
                const state = { notchState: Qt.binding(() => root.notchState) }
                switch (view) {
                case "activity": return setSource("ActivityView.qml", state)
                case "music": return setSource("CollapsedMusicView.qml", state)
                case "privacy": return setSource("PrivacyPill.qml", state)
                case "pet": return setSource("CollapsedPetView.qml", state)
                case "transfer": return setSource("TransferCard.qml", state)
                case "reminder": return setSource("ReminderCard.qml", state)
                case "translation": return setSource("TranslationCard.qml", state)
                case "radio": return setSource("CollapsedRadioView.qml", state)
                case "holiday": return setSource("CollapsedHolidayView.qml", {
                    holiday: Qt.binding(() => notch.holiday),
                    notchHeight: Qt.binding(() => root.notchState ? root.notchState.notchSize.height : 0)
                })
                case "ticker": return setSource("IdleTickerView.qml", {
                    notchState: Qt.binding(() => root.notchState),
                    showPet: Qt.binding(() => notch.petInNotch),
                    modeRaw: Qt.binding(() => notch.tickerMode),
                    custom: Qt.binding(() => notch.tickerText)
                })
                case "": return setSource("")
                default: return setSource("Placeholder.qml", { name: Qt.binding(() => notch.collapsedView) })
                }
            }
        }

        HolidayLayer {
            visible: notch.expanded && notch.hasHoliday
            anchors.fill: parent
            holiday: notch.holiday
            coveredBy: expandedContent
            shownTab: root.notchState ? root.notchState.tab : 0  // qmllint disable type
            topRadius: shell.topRadius
            bottomRadius: shell.bottomRadius
            island: notch.island
        }

        Loader {
            objectName: "panelWeather"
            active: notch.showExpandedContent
            anchors.fill: parent
            Component.onCompleted: setSource("PanelWeather.qml", {
                outline: Qt.binding(() => notch.outline)
            })
        }

        OpenEffectLayer {
            objectName: "openEffect"
            anchors.fill: parent
            notchState: root.notchState

            Loader {
                id: expandedContent
                objectName: "expandedContent"
                active: notch.keepsExpandedContent
                visible: notch.showExpandedContent
                anchors.fill: parent
                // Made from its file on the first opening, with the tab views
                // and what they import.
                Component.onCompleted: setSource("ExpandedView.qml", {
                    notchState: Qt.binding(() => root.notchState)
                })
                // qmllint disable unqualified
                // The terminal theme tints the whole open panel its green.
                layer.enabled: visible && notch.multipliesContent && GraphicsEffects.available
                layer.effect: MultiplyEffect {
                    color: notch.contentMultiply
                }
                // qmllint enable unqualified
            }
            OutlineComposite {
                objectName: "softwareMultiply"
                visible: expandedContent.visible && notch.multipliesContent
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
            Component.onCompleted: setSource("NotchSplash.qml", {
                notchWidth: Qt.binding(() => shell.width)
            })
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
