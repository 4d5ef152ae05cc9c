import QtQuick
import QtQuick.Controls
import Brimlet

// The settings: a sidebar of six pages and the selected page in a scroll
// area, the same in the settings window and in the notch's settings tab.
// Every control writes its setting at once; there is nothing to apply.
Item {
    id: root

    readonly property SettingsViewModel view: settingsModel
    // The page shown; the settings window opens again on the one it closed on.
    property alias page: settingsModel.page

    // The settings are dark: standard controls on their pages (a button, a
    // text field) take the dark colours, not the system's light ones.
    palette.window: Qt.rgba(0.11, 0.11, 0.11, 1)
    palette.windowText: "white"
    palette.button: Qt.rgba(1, 1, 1, 0.12)
    palette.buttonText: "white"
    palette.base: Qt.rgba(1, 1, 1, 0.08)
    palette.text: "white"
    palette.mid: Qt.rgba(1, 1, 1, 0.2)
    palette.disabled.buttonText: Qt.rgba(1, 1, 1, 0.35)
    palette.disabled.windowText: Qt.rgba(1, 1, 1, 0.35)

    SettingsViewModel {
        id: settingsModel
    }

    Row {
        anchors.fill: parent

        Rectangle {
            objectName: "sidebar"
            width: 200
            height: parent.height
            color: Qt.rgba(1, 1, 1, 0.03)

            Column {
                x: 10
                y: 38
                width: parent.width - 20
                spacing: 2

                // The rows read the view's model; the tooling takes that for
                // an unbound access from a delegate.
                // qmllint disable unqualified
                Repeater {
                    model: SettingsPages.cases

                    Column {
                        id: entry
                        required property var modelData
                        width: parent.width
                        spacing: 2

                        Text {
                            visible: entry.modelData.raw === "about"
                            leftPadding: 10
                            topPadding: 14
                            bottomPadding: 2
                            text: "Brimlet"
                            color: Qt.rgba(1, 1, 1, 0.4)
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            objectName: "sidebarRow-" + entry.modelData.raw
                            readonly property bool selected: settingsModel.page === entry.modelData.raw
                            width: parent.width
                            height: 32
                            radius: 8
                            color: selected ? Qt.rgba(1, 1, 1, 0.12) : "transparent"

                            Row {
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 9
                                PageIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    page: entry.modelData.raw
                                    size: 22
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: entry.modelData.title
                                    color: "white"
                                    font.pixelSize: 13
                                    font.weight: Font.Medium
                                }
                            }
                            TapHandler {
                                onTapped: settingsModel.page = entry.modelData.raw
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
            Text {
                objectName: "versionFooter"
                x: 10
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 14
                text: settingsModel.versionFooter
                color: Qt.rgba(1, 1, 1, 0.35)
                font.pixelSize: 10
            }
        }
        Rectangle {
            width: 1
            height: parent.height
            color: Qt.rgba(1, 1, 1, 0.1)
            opacity: 0.4
        }
        Flickable {
            id: scroll
            objectName: "pageScroll"
            width: parent.width - 201
            height: parent.height
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 36
            boundsBehavior: Flickable.StopAtBounds
            // A track only where the page is taller than its room.
            ScrollBar.vertical: ScrollBar {
                objectName: "pageScrollBar"
                policy: scroll.contentHeight > scroll.height ? ScrollBar.AlwaysOn
                                                             : ScrollBar.AlwaysOff
            }

            Column {
                id: content
                x: 20
                y: 16
                width: scroll.width - 40
                spacing: 14

                Text {
                    objectName: "settingsProblem"
                    width: parent.width
                    visible: text !== ""
                    text: SettingsStorage.problem
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: "#ff9f0a"
                    wrapMode: Text.WordWrap
                }
                Row {
                    objectName: "pageHeader"
                    spacing: 10
                    bottomPadding: 2
                    PageIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        page: settingsModel.page
                        size: 26
                    }
                    Text {
                        objectName: "pageTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: SettingsPages.titleOf(settingsModel.page)
                        color: "white"
                        font.pixelSize: 17
                        font.bold: true
                    }
                }
                Loader {
                    objectName: "pageBody"
                    width: parent.width
                    sourceComponent: {
                        switch (settingsModel.page) {
                        case "look":
                            return lookPage;
                        case "activities":
                            return activitiesPage;
                        case "tabs":
                            return tabsPage;
                        case "reminders":
                            return remindersPage;
                        case "about":
                            return aboutPage;
                        }
                        return generalPage;
                    }
                    onLoaded: scroll.contentY = 0
                }
            }
        }
    }

    // Components here are made by a loader, which cannot make bound
    // components on Qt 6.4, so the tooling cannot see that they read this
    // view's ids.
    // qmllint disable unqualified
    Component {
        id: generalPage
        SettingsGeneralPage {
            view: settingsModel
        }
    }
    Component {
        id: lookPage
        SettingsLookPage {
            view: settingsModel
        }
    }
    Component {
        id: activitiesPage
        SettingsActivitiesPage {
            view: settingsModel
        }
    }
    Component {
        id: tabsPage
        SettingsTabsPage {}
    }
    Component {
        id: remindersPage
        SettingsRemindersPage {}
    }
    Component {
        id: aboutPage
        SettingsAboutPage {
            view: settingsModel
        }
    }
    // qmllint enable unqualified
}
