import QtQuick
import QtQuick.Controls
import Brimlet

// The frame tool: the delivery format of the safe-zone overlay, showing or
// hiding it, and laying its frame over the preview by hand.
Column {
    id: root

    spacing: 8

    component Pill: NotchButton {
        id: pill
        property string title
        property string symbolName
        property bool prominent
        height: 22
        width: pillContent.implicitWidth + 20
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: CompanionStyle.revision >= 0 ? CompanionStyle.pillRadius(100) : 100
                color: pill.prominent ? Accent.color
                                      : (CompanionStyle.revision >= 0
                                         ? CompanionStyle.keyFill(0.432, 0.12) : "white")
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text(pill.symbolName)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: pill.prominent ? CompanionStyle.onAccent : "white"
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: pill.title
                        textFormat: Text.PlainText
                        font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                        font.weight: Font.DemiBold
                        color: pill.prominent ? CompanionStyle.onAccent : "white"
                    }
                }
            }
        }
        // qmllint enable unqualified
        Row {
            id: pillContent
            visible: false
            spacing: 4
            Label {
                text: Symbol.text(pill.symbolName)
                font.family: Symbol.fontFamily
                font.pixelSize: 9
                font.bold: true
            }
            Label {
                text: pill.title
                font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                font.weight: Font.DemiBold
            }
        }
    }

    Row {
        objectName: "formats"
        spacing: 6
        Repeater {
            model: [
                {raw: "vertical", ratio: "9:16", text: "TikTok · Reels · Shorts", w: 12.375, h: 27.5},
                {raw: "wide", ratio: "16:9", text: "Tytuły i akcja", w: 35.2, h: 12.375},
                {raw: "portrait", ratio: "4:5", text: "Instagram", w: 17.6, h: 27.5},
                {raw: "square", ratio: "1:1", text: "Kwadrat", w: 22, h: 22}
            ]
            NotchButton {
                id: tile
                required property var modelData
                readonly property bool selected: SafeZoneOverlay.format === modelData.raw
                readonly property color content: selected ? CompanionStyle.onAccent : "white"
                objectName: "format-" + modelData.raw + "-" + selected
                width: 92
                height: 62
                onClicked: {
                    SafeZoneOverlay.format = tile.modelData.raw
                    if (!SafeZoneOverlay.visible) SafeZoneOverlay.visible = true
                }
                // qmllint disable unqualified
                label: Component {
                    Rectangle {
                        radius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 100)
                                                             : 10
                        color: tile.selected ? Accent.color
                                             : (CompanionStyle.revision >= 0
                                                ? CompanionStyle.keyFill(0.288, 0.08) : "white")
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 8
                            spacing: 3
                            Item {
                                width: parent.width
                                height: 26
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: tile.modelData.w
                                    height: tile.modelData.h
                                    radius: 2
                                    color: "transparent"
                                    border.width: 1.5
                                    border.color: tile.selected ? tile.content
                                                                : Qt.rgba(1, 1, 1, 0.8)
                                }
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: tile.modelData.ratio
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.Black
                                color: tile.content
                            }
                            Label {
                                objectName: "formatText"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: tile.modelData.text
                                textFormat: Text.PlainText
                                font.pixelSize: 8
                                font.weight: Font.Medium
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 6
                                color: tile.content
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }

    Row {
        spacing: 6
        Pill {
            objectName: "overlay-" + SafeZoneOverlay.visible
            title: SafeZoneOverlay.visible ? "Ukryj nakładkę" : "Pokaż nakładkę"
            symbolName: SafeZoneOverlay.visible ? "eye.slash.fill" : "eye.fill"
            prominent: !SafeZoneOverlay.visible
            onClicked: SafeZoneOverlay.visible = !SafeZoneOverlay.visible
        }
        Pill {
            objectName: "fit"
            title: "Dopasuj do podglądu"
            symbolName: "arrow.up.left.and.down.right.magnifyingglass"
            onClicked: {
                SafeZoneOverlay.visible = true
                SafeZoneOverlay.editing = true
            }
        }
    }
}
