import QtQuick
import QtQuick.Controls
import Brimlet

// One drive of the drives tab: its main page with picture, size, name,
// detail, free space and buttons, or its properties page.
Item {
    id: tile

    property DrivesViewModel drives
    property int row
    property var info
    property bool showsProperties

    component Pill: NotchButton {
        id: pill

        property string title
        property color content
        property color fill

        height: 22
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: height / 2
                color: pill.fill

                Row {
                    anchors.centerIn: parent
                    spacing: 4

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text(pill.symbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: pill.content
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: pill.title
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: pill.content
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(1, 1, 1, 0.06)
    }

    Item {
        id: pages
        anchors.fill: parent
        anchors.margins: 10
        clip: true

        Item {
            id: mainPage
            objectName: "mainPage"
            width: parent.width
            height: parent.height
            x: tile.showsProperties ? -width / 3 : 0
            opacity: tile.showsProperties ? 0 : 1
            visible: opacity > 0
            Behavior on x { NumberAnimation { duration: tile.drives.pageDuration; easing: tile.drives.pageEasing } }
            Behavior on opacity { NumberAnimation { duration: tile.drives.pageDuration; easing: tile.drives.pageEasing } }

            Column {
                width: parent.width
                spacing: 6

                Row {
                    spacing: 10

                    DriveArt {
                        objectName: "art"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 58
                        height: 40
                        style: tile.info.style
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 1

                        Label {
                            objectName: "nominal"
                            text: tile.info.nominal
                            textFormat: Text.PlainText
                            color: "white"
                            font.pixelSize: 17
                            font.bold: true
                        }
                        Label {
                            objectName: "volume"
                            width: mainPage.width - 58 - 10
                            text: tile.info.volume
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                    }
                }

                Label {
                    objectName: "detail"
                    width: parent.width
                    text: tile.info.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 10
                    font.weight: Font.Medium
                }

                Column {
                    objectName: "usage"
                    visible: tile.info.showsUsage
                    width: parent.width
                    spacing: 3

                    Item {
                        width: parent.width
                        height: 4

                        Rectangle {
                            anchors.fill: parent
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.14)
                        }
                        Rectangle {
                            objectName: "usedBar"
                            width: parent.width * tile.info.usedFraction
                            height: parent.height
                            radius: 2
                            color: Accent.color
                        }
                    }
                    Label {
                        objectName: "free"
                        text: tile.info.freeText
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: 10
                        font.weight: Font.Medium
                    }
                }
            }

            Row {
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 6

                Pill {
                    objectName: "openButton"
                    width: (parent.width - propertiesButton.width - 2 * parent.spacing) / 2
                    symbol: "folder.fill"
                    title: "Otwórz"
                    content: "white"
                    fill: Qt.rgba(1, 1, 1, 0.12)
                    onClicked: tile.drives.reveal(tile.row)
                }
                DriveIconButton {
                    id: propertiesButton
                    objectName: "propertiesButton"
                    width: 30
                    height: 22
                    symbol: "info.circle.fill"
                    pixelSize: 11
                    symbolColor: "white"
                    help: "Właściwości"
                    onClicked: tile.drives.setShowInfo(tile.row, true)
                }
                Pill {
                    objectName: "ejectButton"
                    width: (parent.width - propertiesButton.width - 2 * parent.spacing) / 2
                    symbol: "eject.fill"
                    title: "Wysuń"
                    content: "black"
                    fill: Accent.color
                    onClicked: tile.drives.eject(tile.row)
                }
            }
        }

        Item {
            id: propertiesPage
            objectName: "propertiesPage"
            width: parent.width
            height: parent.height
            x: tile.showsProperties ? 0 : width / 3
            opacity: tile.showsProperties ? 1 : 0
            visible: opacity > 0
            Behavior on x { NumberAnimation { duration: tile.drives.pageDuration; easing: tile.drives.pageEasing } }
            Behavior on opacity { NumberAnimation { duration: tile.drives.pageDuration; easing: tile.drives.pageEasing } }

            Row {
                id: header
                width: parent.width
                spacing: 6

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("info.circle.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Accent.color
                }
                Label {
                    id: heading
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Właściwości"
                    color: "white"
                    font.pixelSize: 12
                    font.bold: true
                }
                Item {
                    width: header.width - 11 - heading.width - 2 * 24 - 4 * header.spacing
                    height: 1
                }
                DriveIconButton {
                    objectName: "diskUtilityButton"
                    width: 24
                    height: 18
                    symbol: "stethoscope"
                    pixelSize: 10
                    // Dimmed without a disk tool; its help says which to install.
                    symbolColor: tile.drives.diskUtilityAvailable ? Qt.rgba(1, 1, 1, 0.8)
                                                                  : Qt.rgba(1, 1, 1, 0.35)
                    help: tile.drives.diskUtilityHelp
                    onClicked: tile.drives.openDiskUtility()
                }
                DriveIconButton {
                    objectName: "backButton"
                    width: 24
                    height: 18
                    symbol: "xmark"
                    pixelSize: 9
                    help: "Wróć"
                    onClicked: tile.drives.setShowInfo(tile.row, false)
                }
            }

            Flickable {
                objectName: "propertyRows"
                anchors.top: header.bottom
                anchors.topMargin: 5
                anchors.bottom: parent.bottom
                width: parent.width
                contentHeight: rows.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: rows
                    width: parent.width
                    spacing: 3

                    Repeater {
                        model: tile.info.properties

                        Row {
                            id: propertyRow

                            required property var modelData

                            objectName: "propertyRow"
                            width: parent ? parent.width : 0
                            spacing: 6

                            Label {
                                id: rowTitle
                                objectName: "propertyTitle"
                                width: 104
                                text: propertyRow.modelData.title
                                textFormat: Text.PlainText
                                color: Qt.rgba(1, 1, 1, 0.5)
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 8
                                elide: Text.ElideRight
                            }
                            TextEdit {
                                objectName: "propertyValue"
                                anchors.baseline: rowTitle.baseline
                                width: parent.width - rowTitle.width - parent.spacing
                                // At most two lines; the rest is cut.
                                height: Math.min(implicitHeight, 2 * fontMetrics.lineSpacing)
                                clip: true
                                text: propertyRow.modelData.value
                                textFormat: TextEdit.PlainText
                                readOnly: true
                                selectByMouse: true
                                wrapMode: TextEdit.Wrap
                                color: Qt.rgba(1, 1, 1, 0.9)
                                selectionColor: Accent.color
                                font.pixelSize: 10
                                font.weight: Font.DemiBold

                                FontMetrics {
                                    id: fontMetrics
                                    font.pixelSize: 10
                                    font.weight: Font.DemiBold
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Why the drive did not open, over the tile, at the click.
    Rectangle {
        objectName: "notice"
        visible: (tile.info.notice ?? "") !== ""
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0, 0, 0, 0.85)
        Label {
            objectName: "noticeText"
            anchors.fill: parent
            anchors.margins: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            text: tile.info.notice ?? ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
}
