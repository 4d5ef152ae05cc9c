import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Brimlet

// The open notch's content: the header with the tab strip, the mini player,
// today's holiday and the widget edit button, above the selected tab's view.
// Files dropped anywhere on it go to the shelf.
Item {
    id: root

    property NotchState notchState

    ExpandedViewModel {
        id: expanded
        notchState: root.notchState
    }

    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onContainsDragChanged: if (root.notchState) root.notchState.dropTargeted = containsDrag
        onDropped: drop => {
            drop.accepted = expanded.dropFiles(drop.urls)
        }
    }

    Column {
        anchors.fill: parent

        Item {
            objectName: "header"
            width: parent.width
            height: expanded.headerHeight

            // A companion tab's mini bar: its ear bar alone, made from its
            // file when first shown.
            Item {
                anchors.fill: parent
                anchors.leftMargin: expanded.earBarPadding
                anchors.rightMargin: expanded.earBarPadding

                Loader {
                    objectName: "earBar"
                    active: expanded.miniMode
                    anchors.centerIn: parent
                    readonly property string file: expanded.content === "editors" ? "EditorsEarBar.qml"
                                                   : expanded.content === "musicians" ? "MusiciansEarBar.qml"
                                                   : expanded.content === "designers" ? "DesignersEarBar.qml"
                                                   : expanded.content === "writers" ? "WritersEarBar.qml"
                                                   : expanded.content === "browser" ? "BrowserEarBar.qml"
                                                   : "Placeholder.qml"
                    // The content may change while the view is still being made.
                    property string loadedFile
                    onFileChanged: load()
                    Component.onCompleted: load()
                    function load() {
                        if (file === loadedFile)
                            return
                        loadedFile = file
                        setSource(file, file === "Placeholder.qml" ? { name: "earBar" } : {
                            cutout: Qt.binding(() => root.notchState ? root.notchState.notchSize.width : 0)
                        })
                    }
                }
            }

            Row {
                id: headerRow
                objectName: "headerRow"
                visible: !expanded.miniMode
                anchors.fill: parent
                anchors.rightMargin: expanded.headerTrailingPadding
                spacing: 8

                // What the strip and the cut-out leave to the trailing row, each
                // of its parts counted with the spacing before it. The edit
                // button always shows, and so does today's holiday: whole where
                // its name fits beside the player at its narrowest, else its
                // emoji alone; the player takes the rest up to its own limit.
                readonly property real trailingRoom: width - stripBox.width - spacing
                                                     - expanded.spacerMinWidth
                readonly property real editPart: editButton.visible ? editButton.width + spacing : 0
                readonly property real holidayWhole: expanded.holidayLabel !== ""
                                                     ? Math.ceil(wholeHoliday.advanceWidth) + spacing : 0
                readonly property real holidayShort: expanded.holidaySymbol !== ""
                                                     ? Math.ceil(shortHoliday.advanceWidth) + spacing : 0
                readonly property real playerLeast: headerPlayer.item && headerPlayer.visible
                                                    ? (headerPlayer.item as HeaderPlayer).fixedWidth + 40 + spacing
                                                    : 0
                readonly property bool holidayFits: holidayWhole > 0
                                                    && trailingRoom - editPart - playerLeast >= holidayWhole
                readonly property real holidayPart: holidayFits ? holidayWhole : holidayShort
                // The strip takes what the spacer, the edit button, the
                // holiday's emoji and the player at its narrowest leave it, at
                // least its own limit: on a narrow board too it shows every
                // tab while they fit.
                readonly property real stripRoom: Math.max(expanded.tabStripMaxWidth,
                                                           width - expanded.tabStripLeadingPadding - spacing
                                                           - expanded.spacerMinWidth - editPart
                                                           - holidayShort - playerLeast)

                TextMetrics {
                    id: wholeHoliday
                    font: holidayLabel.font
                    text: expanded.holidayLabel
                }
                TextMetrics {
                    id: shortHoliday
                    font: holidayLabel.font
                    text: expanded.holidaySymbol
                }

                Item {
                    id: stripBox
                    width: strip.visible ? strip.width + expanded.tabStripLeadingPadding : 0
                    height: parent.height

                    TabPill {
                        id: strip
                        objectName: "tabPill"
                        visible: expanded.showTabStrip
                        x: expanded.tabStripLeadingPadding
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, headerRow.stripRoom)
                        maxWidth: headerRow.stripRoom
                        notchState: root.notchState
                    }
                }

                // At least the cut-out's width between the strip and the rest.
                Item {
                    width: Math.max(expanded.spacerMinWidth,
                                    parent.width - x - parent.spacing - trailing.width)
                    height: parent.height
                }

                Row {
                    id: trailing
                    height: parent.height
                    spacing: 8

                    Loader {
                        id: headerPlayer
                        objectName: "headerPlayer"
                        active: expanded.showPlayer
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        // Components here are made by loaders, which cannot make bound components on
                        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
                        // qmllint disable unqualified
                        sourceComponent: HeaderPlayer {
                            tipBounds: tabContent
                            maxWidth: Math.min(expanded.playerMaxWidth,
                                               headerRow.trailingRoom - headerRow.editPart
                                               - headerRow.holidayPart - headerRow.spacing)
                        }
                        // qmllint enable unqualified
                    }

                    Label {
                        id: holidayLabel
                        objectName: "holidayLabel"
                        visible: text !== ""
                        anchors.verticalCenter: parent.verticalCenter
                        text: headerRow.holidayFits ? expanded.holidayLabel : expanded.holidaySymbol
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }

                    NotchButton {
                        id: editButton
                        objectName: "editButton"
                        visible: expanded.showEditButton
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        // The circle and its symbol are one label, pressed together.
                        // qmllint disable unqualified
                        label: Component {
                            Rectangle {
                                implicitWidth: 20
                                implicitHeight: 20
                                radius: 10
                                color: expanded.editFill

                                Label {
                                    anchors.centerIn: parent
                                    text: Symbol.text(expanded.editSymbol)
                                    font.family: Symbol.fontFamily
                                    font.pixelSize: 10
                                    font.bold: true
                                    color: expanded.editForeground
                                }
                            }
                        }
                        // qmllint enable unqualified
                        onClicked: expanded.toggleEditing()

                        HelpTip {
                            text: expanded.editTooltip
                        }
                    }
                }
            }
        }

        Item {
            objectName: "body"
            width: parent.width
            height: parent.height - expanded.headerHeight

            Loader {
                objectName: "radioStrip"
                active: expanded.showRadioStrip
                x: expanded.radioStripInset
                y: -2
                width: parent.width - 2 * expanded.radioStripInset
                height: 16
                sourceComponent: RadioStripRow {
                    thin: true
                }
            }

            // The selected tab's content. A new tab's content slides in from
            // the side of the tab change while the one before slides out.
            T.StackView {
                id: tabContent
                objectName: "tabContent"
                visible: !expanded.miniMode
                anchors.fill: parent
                anchors.leftMargin: expanded.bodySidePadding
                anchors.rightMargin: expanded.bodySidePadding
                anchors.topMargin: expanded.bodyTopPadding
                anchors.bottomMargin: expanded.bodyBottomPadding

                // Each tab's view is made from its file when the tab is first
                // shown, so that its imports load only then.
                readonly property string page: expanded.showBoard ? "WidgetBoard.qml"
                                 : expanded.content === "drop" ? "DropChooser.qml"
                                 : expanded.content === "drives" ? "DrivesView.qml"
                                 : expanded.content === "settings" ? "SettingsView.qml"
                                 : expanded.content === "editors" ? "EditorsView.qml"
                                 : expanded.content === "musicians" ? "MusiciansView.qml"
                                 : expanded.content === "designers" ? "DesignersView.qml"
                                 : expanded.content === "writers" ? "WritersView.qml"
                                 : expanded.content === "browser" ? "BrowserView.qml"
                                 : expanded.content === "radio" ? "RadioView.qml"
                                 : expanded.content === "mirror" ? "MirrorView.qml"
                                 : expanded.content === "prompter" ? "PrompterView.qml" : "Placeholder.qml"
                property var shownTab: undefined
                property string shownPage: ""
                property real inX: 0
                property real outX: 0

                // Runs once the change has settled, when the slide's side is known.
                function show() {
                    if (expanded.miniMode || !root.notchState) {
                        clear(T.StackView.Immediate)
                        shownTab = undefined
                        shownPage = ""
                        return
                    }
                    const tab = root.notchState.tab
                    if (tab === shownTab && page === shownPage)
                        return
                    const slide = shownTab !== undefined && tab !== shownTab
                    inX = expanded.slideInX()
                    outX = expanded.slideOutX()
                    shownTab = tab
                    shownPage = page
                    const url = Qt.resolvedUrl(page)
                    if (depth === 0)
                        push(url, properties(tab), T.StackView.Immediate)
                    else
                        replace(currentItem, url, properties(tab),
                                slide ? T.StackView.Transition : T.StackView.Immediate)
                }
                function properties(tab) {
                    const state = Qt.binding(() => root.notchState)
                    switch (page) {
                    // A board shows the tab it was made for while it slides out.
                    case "WidgetBoard.qml": return { notchState: state, tab: tab }
                    case "Placeholder.qml": return { name: Qt.binding(() => expanded.content) }
                    case "DrivesView.qml":
                    case "SettingsView.qml":
                    case "RadioView.qml": return {}
                    default: return { notchState: state }
                    }
                }
                // Qt 6.4's tooling cannot tell Qt.callLater from a property.
                onPageChanged: Qt.callLater(tabContent.show)  // qmllint disable type
                onVisibleChanged: Qt.callLater(tabContent.show)  // qmllint disable type
                Component.onCompleted: show()
                Connections {
                    target: root.notchState
                    function onTabChanged() { Qt.callLater(tabContent.show) }  // qmllint disable type
                }

                replaceEnter: Transition {
                    SpringCurveAnimation { property: "x"; from: tabContent.inX; to: 0 }
                    SpringCurveAnimation { property: "opacity"; from: 0; to: 1 }
                }
                replaceExit: Transition {
                    SpringCurveAnimation { property: "x"; from: 0; to: tabContent.outX }
                    SpringCurveAnimation { property: "opacity"; from: 1; to: 0 }
                }
            }
        }
    }
}
