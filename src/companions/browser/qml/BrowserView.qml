import QtQuick
import QtQuick.Controls
import Brimlet

// The browser tab: the shortcut pad of the site and the browser, a divider,
// and the tool bar (the site's own tool first on sites that have one, the
// page's host at the end) over the chosen tool's panel. While the compact
// presentation is asked for on a screen without a cut-out, the mini bar
// stands in its place; beside a cut-out the notch shows the ear bar instead.
Item {
    id: root

    property NotchState notchState

    readonly property bool mini: notchState !== null && notchState.editorsMini

    BrowserToolsModel {
        id: tools
    }

    Loader {
        objectName: "miniBar"
        active: root.mini
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        sourceComponent: BrowserMiniBar {}
    }

    Row {
        id: fullTab
        objectName: "fullTab"
        visible: !root.mini
        anchors.fill: parent
        spacing: 14
        topPadding: 2
        bottomPadding: 2

        BrowserPad {
            objectName: "pad"
            width: 262
            height: fullTab.height - 4
        }

        Rectangle {
            objectName: "divider"
            width: 1
            height: fullTab.height - 4
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        }

        Column {
            id: toolColumn
            width: fullTab.width - x
            height: fullTab.height - 4
            spacing: 8

            Item {
                width: toolColumn.width
                height: 20

                Row {
                    id: chips
                    objectName: "toolBar"

                    // The chips' width at their own padding and spacing.
                    readonly property real roomyWidth: {
                        let width = 0
                        let count = 0
                        for (let i = 0; i < children.length; ++i) {
                            const child = children[i]
                            if (child.contentWidth === undefined) continue
                            width += child.contentWidth + 16
                            ++count
                        }
                        return width + 4 * Math.max(0, count - 1)
                    }
                    // Short of room for the whole host, the chips draw closer.
                    readonly property bool tight: roomyWidth + 6 + host.implicitWidth > parent.width

                    spacing: tight ? 2 : 4
                    Repeater {
                        model: tools.tools
                        ChipButton {
                            required property var modelData
                            objectName: "tool-" + modelData.raw
                            sidePadding: chips.tight ? 5 : 8  // qmllint disable unqualified
                            symbol: modelData.symbol
                            title: modelData.title
                            selected: modelData.selected
                            fillStrength: 0.288
                            plainStrength: 0.08
                            contentOpacity: 0.8
                            onClicked: tools.choose(modelData.raw)  // qmllint disable unqualified
                        }
                    }
                }

                Label {
                    id: host
                    objectName: "host"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, parent.width - chips.width - 6))
                    horizontalAlignment: Text.AlignRight
                    text: tools.host
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pointSize: 9.5 * 72 / 96
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }

            Loader {
                objectName: "tool"
                width: toolColumn.width
                height: toolColumn.height - y
                sourceComponent: {
                    switch (tools.shown) {
                    case "site":
                        switch (tools.site) {
                        case "github": return gitHubPanel
                        // One panel per site: a change of site starts afresh.
                        case "facebook": return facebookPanel
                        case "instagram": return instagramPanel
                        default: return videoPanel
                        }
                    case "tabs": return tabsPanel
                    case "read": return readPanel
                    case "time": return workTimePanel
                    default: return pagePanel
                    }
                }
            }

            // Components here are made by loaders, which cannot make bound components on
            // Qt 6.4, so the tooling cannot see that they may read this view's ids.
            // qmllint disable unqualified
            Component {
                id: pagePanel
                PagePanel {}
            }
            Component {
                id: tabsPanel
                TabsPanel {}
            }
            Component {
                id: readPanel
                ReadPanel {
                    notchState: root.notchState
                }
            }
            Component {
                id: videoPanel
                YouTubePanel {}
            }
            Component {
                id: gitHubPanel
                GitHubPanel {}
            }
            Component {
                id: facebookPanel
                SocialPanel {
                    site: "facebook"
                }
            }
            Component {
                id: instagramPanel
                SocialPanel {
                    site: "instagram"
                }
            }
            Component {
                id: workTimePanel
                WorkTimePanel {
                    model.timer: tools.workTimer
                }
            }
            // qmllint enable unqualified
        }
    }
}
