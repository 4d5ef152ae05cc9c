pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The About window's content: name, version, the update controls, the credits
// and the author's links.
Item {
    id: root

    property bool embedded: false
    readonly property color ink: "white"
    signal closeRequested()

    // The most its window may take of its screen; the rest scrolls.
    property real maximumHeight: Infinity

    // Dark as the settings that embed it: its standard controls take the dark
    // colours, not the system's light ones.
    palette.window: Qt.rgba(0.11, 0.11, 0.11, 1)
    palette.windowText: "white"
    palette.button: Qt.rgba(1, 1, 1, 0.12)
    palette.buttonText: "white"
    palette.base: Qt.rgba(1, 1, 1, 0.08)
    palette.text: "white"
    palette.mid: Qt.rgba(1, 1, 1, 0.2)
    palette.light: Qt.rgba(1, 1, 1, 0.3)
    palette.midlight: Qt.rgba(1, 1, 1, 0.18)
    palette.dark: Accent.color
    palette.highlight: Accent.color
    palette.disabled.buttonText: Qt.rgba(1, 1, 1, 0.35)
    palette.disabled.windowText: Qt.rgba(1, 1, 1, 0.35)
    palette.disabled.text: Qt.rgba(1, 1, 1, 0.35)

    implicitWidth: 380
    implicitHeight: Math.min(scroller.contentHeight, maximumHeight)

    AboutModel { id: about }
    // A quiet check each time the view comes on screen, also when its kept
    // window is shown again.
    readonly property bool shownOnScreen: visible && Window.window !== null && Window.window.visible
    onShownOnScreenChanged: if (shownOnScreen) about.appeared()

    Flickable {
        id: scroller
        objectName: "scroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight + (root.embedded ? 4 : 50)
        interactive: contentHeight > height
        clip: interactive
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        Column {
            id: column
            x: root.embedded ? 0 : 26
            y: root.embedded ? 4 : 30
            width: scroller.width - 2 * x
            spacing: 14

            // The icon's shadow reaches past its 88 points.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: icon.iconSize
                height: icon.iconSize
                AppIconItem {
                    id: icon
                    objectName: "appIcon"
                    anchors.centerIn: parent
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2
                Text {
                    color: root.ink
                    objectName: "name"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: about.name
                    font.pixelSize: 22
                    font.bold: true
                }
                Text {
                    color: root.ink
                    objectName: "version"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: about.versionText
                    font.pixelSize: 12
                    opacity: 0.6
                }
            }

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                // The switch and the spinner on the dark page: the accent when
                // on, no border.
                palette.mid: "transparent"
                // The switch's knob: the page's own window colour would make it
                // vanish into the dark page.
                palette.window: "white"

                Row {
                    id: statusRow
                    objectName: "statusRow"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    visible: about.statusText !== ""
                    BusyIndicator {
                        id: busy
                        visible: about.checking
                        width: 16
                        height: 16
                        // The plain style's padding would leave a dot at this size;
                        // the spinner takes the page's ink.
                        padding: 0
                        palette.dark: root.ink
                    }
                    Text {
                        id: statusSymbol
                        objectName: "statusSymbol"
                        visible: about.statusSymbol !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: visible ? Symbol.text(about.statusSymbol) : ""
                        font.family: Symbol.fontFamily
                        font.pixelSize: 14
                        color: about.statusColor
                    }
                    Text {
                        color: root.ink
                        objectName: "status"
                        anchors.verticalCenter: parent.verticalCenter
                        // A long reason wraps inside the window instead of running off its edges.
                        width: Math.min(implicitWidth, column.width
                                        - (busy.visible ? busy.width + statusRow.spacing : 0)
                                        - (statusSymbol.visible ? statusSymbol.width + statusRow.spacing : 0)
                                        - (install.visible ? install.width + statusRow.spacing : 0))
                        text: about.statusText
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 12
                        opacity: about.statusSecondary ? 0.6 : 1
                    }
                    PillButton {
                        id: install
                        objectName: "install"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: about.canInstall
                        title: about.installTitle
                        prominent: true
                        onClicked: about.install()
                    }
                }
                PillButton {
                    objectName: "check"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: about.canCheck
                    title: about.checkTitle
                    ink: root.ink
                    onClicked: about.check()
                }
                Switch {
                    objectName: "autoInstall"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: about.autoInstallTitle
                    palette.windowText: root.ink
                    font.pixelSize: 11
                    enabled: false
                    checked: false
                    // The plain style draws a switch that cannot act as one that can.
                    opacity: enabled ? 1 : 0.45
                }
                Text {
                    objectName: "autoInstallReason"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width)
                    text: about.autoInstallReason
                    color: root.ink
                    opacity: 0.6
                    font.pixelSize: 10
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                opacity: 0.15
                color: root.ink
            }

            Column {
                objectName: "credits"
                width: parent.width
                spacing: 6
                Text {
                    color: root.ink
                    text: about.authorTitle
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    opacity: 0.6
                }
                Text {
                    color: root.ink
                    objectName: "author"
                    text: about.authorName
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                }
                Text {
                    color: root.ink
                    width: parent.width
                    text: about.bio
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    opacity: 0.6
                }
            }

            Repeater {
                model: [
                    { objectName: "music", title: about.musicTitle, links: about.music, isApp: false },
                    { objectName: "apps", title: about.appsTitle, links: about.apps, isApp: true }
                ]
                delegate: Column {
                    id: section
                    required property var modelData
                    objectName: modelData.objectName
                    width: parent.width
                    spacing: 6
                    Text {
                        color: root.ink
                        text: section.modelData.title
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        opacity: 0.6
                    }
                    Row {
                        spacing: 8
                        Repeater {
                            model: section.modelData.links
                            delegate: AbstractButton {
                                id: chip
                                required property var modelData
                                objectName: "chip:" + modelData.name
                                leftPadding: 10
                                rightPadding: 10
                                topPadding: 6
                                bottomPadding: 6
                                background: Rectangle {
                                    radius: height / 2
                                    color: root.ink
                                    opacity: chip.pressed ? 0.16 : 0.08
                                }
                                contentItem: Row {
                                    spacing: 4
                                    Text {
                                        color: root.ink
                                        text: Symbol.text(chip.modelData.icon)
                                        font.family: Symbol.fontFamily
                                        font.pixelSize: 11
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    Text {
                                        color: root.ink
                                        text: chip.modelData.name
                                        font.pixelSize: 11
                                        font.weight: Font.DemiBold
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                onClicked: section.modelData.isApp ? about.openApp(chip.modelData.id)
                                                                   : about.openMusic(chip.modelData.id)
                            }
                        }
                    }
                }
            }

            PillButton {
                objectName: "close"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.embedded
                title: about.closeTitle
                ink: root.ink
                onClicked: root.closeRequested()
            }
        }
    }

    Shortcut {
        enabled: !root.embedded
        // The tooling does not know the key sequence enumeration.
        sequence: StandardKey.Cancel  // qmllint disable unqualified
        onActivated: root.closeRequested()
    }
}
