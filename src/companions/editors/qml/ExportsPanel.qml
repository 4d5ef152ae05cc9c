import QtQuick
import QtQuick.Controls
import Brimlet

// The exports tool: the files being written, the recent exports as tiles
// that open, drag out, show in the file manager or share their file, and
// the user's own export folders with the button that adds one.
Column {
    id: root

    property alias model: panel

    spacing: 5

    ExportsPanelModel {
        id: panel
    }

    // Files being written stand above the tiles: where the panel is short of
    // room for them, the tiles' pictures get lower, down to half their
    // height, and then the folder row gives way until the files are done.
    readonly property real fullThumbnail: 52
    readonly property real leastThumbnail: 26
    property real tileTextHeight: 0
    readonly property real aboveTiles: (growingRows.visible ? growingRows.height + spacing : 0)
                                       + (emptyState.visible ? emptyState.height + spacing : 0)
    readonly property real folderRoom: folders.implicitHeight + spacing
    readonly property bool tilesShown: tileRepeater.count > 0
    readonly property real thumbnailRoom: height - aboveTiles - tileTextHeight
    readonly property bool foldersFit: height <= 0
                                       || (tilesShown ? thumbnailRoom - folderRoom >= leastThumbnail
                                                      : height - aboveTiles >= folders.implicitHeight)
    readonly property real thumbnailHeight: height <= 0
                                            ? fullThumbnail
                                            : Math.max(leastThumbnail, Math.min(fullThumbnail,
                                                  thumbnailRoom - (foldersFit ? folderRoom : 0)))

    component SmallButton: NotchButton {
        id: small
        property string glyph
        property real fillStrength: 0.36
        property real plainStrength: 0.1
        width: 22
        height: 15
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: height / 2
                color: CompanionStyle.revision >= 0
                       ? CompanionStyle.keyFill(small.fillStrength, small.plainStrength) : "white"
                Label {
                    anchors.centerIn: parent
                    text: Symbol.text(small.glyph)
                    font.family: Symbol.fontFamily
                    font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.8)
                }
            }
        }
        // qmllint enable unqualified
    }

    Column {
        id: growingRows
        visible: growingRepeater.count > 0
        spacing: root.spacing

        Repeater {
            id: growingRepeater
            model: panel.growing
            Row {
                id: growingRow
                required property var modelData
                objectName: "growing-" + modelData.name
                width: root.width  // qmllint disable unqualified
                spacing: 6
                BusyIndicator {
                    objectName: "growingSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    // The plain style's padding leaves a dot of a spinner at this
                    // size, and its dark colour vanishes on the panel.
                    padding: 0
                    palette.dark: Qt.rgba(1, 1, 1, 0.85)
                    running: growingRow.visible
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: growingRow.width - 14 - progress.implicitWidth - 2 * growingRow.spacing - 4
                    text: growingRow.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                    font.weight: Font.DemiBold
                    color: "white"
                }
                Label {
                    id: progress
                    anchors.verticalCenter: parent.verticalCenter
                    text: growingRow.modelData.progress
                    textFormat: Text.PlainText
                    font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }
        }
    }

    Column {
        id: emptyState
        objectName: "emptyState"
        visible: panel.empty
        width: root.width
        spacing: 4
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Symbol.text("film.stack")
            font.family: Symbol.fontFamily
            font.pixelSize: 20
            color: Accent.color
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Gotowe eksporty pojawią się tutaj"
            textFormat: Text.PlainText
            font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.75)
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Filmy, Biurko, Pobrane, Dokumenty i dyski zewnętrzne"
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
            color: Qt.rgba(1, 1, 1, 0.45)
        }
    }

    Flickable {
        objectName: "tiles"
        width: root.width
        height: tileRow.height
        contentWidth: tileRow.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: tileRow
            spacing: 8
            Repeater {
                id: tileRepeater
                model: panel.recent
                onItemAdded: (index, item) => root.tileTextHeight = item.textHeight
                Column {
                    id: tile
                    required property var modelData
                    // What the tile takes below its picture.
                    readonly property real textHeight: tileName.height + tileButtons.height
                                                       + 2 * spacing
                    objectName: "tile-" + modelData.name
                    spacing: 3

                    Rectangle {
                        objectName: "thumbnail"
                        width: 104
                        height: root.thumbnailHeight  // qmllint disable unqualified
                        radius: 6
                        color: Qt.rgba(0, 0, 0, 0.5)

                        // Made only with a picture: a tile without one has
                        // no image to hand it. Components made by loaders
                        // cannot be bound on Qt 6.4, so the tooling cannot
                        // see that this one may read the tile.
                        // qmllint disable unqualified
                        Loader {
                            anchors.fill: parent
                            active: tile.modelData.hasThumbnail
                            sourceComponent: ArtworkItem {
                                stretch: true
                                radius: 6
                                // QImage has no QML type the tooling knows.
                                image: tile.modelData.thumbnail  // qmllint disable type
                            }
                        }
                        // qmllint enable unqualified
                        Label {
                            anchors.centerIn: parent
                            visible: !tile.modelData.hasThumbnail
                            text: Symbol.text("film")
                            font.family: Symbol.fontFamily
                            font.pixelSize: 13
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }

                        Drag.active: tileDrag.active
                        Drag.dragType: Drag.Automatic
                        Drag.supportedActions: Qt.CopyAction
                        Drag.mimeData: ExportFileActions.dragData(tile.modelData.url)
                        DragHandler {
                            id: tileDrag
                            target: null
                        }
                        TapHandler {
                            onTapped: ExportFileActions.open(tile.modelData.url)
                        }
                    }
                    Label {
                        id: tileName
                        width: 104
                        text: tile.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    Row {
                        id: tileButtons
                        spacing: 4
                        SmallButton {
                            glyph: "folder.fill"
                            // Why the file did not show, where the click was.
                            HelpTip {
                                text: ExportFileActions.revealFailure !== ""
                                      ? ExportFileActions.revealFailure : "Pokaż w menedżerze plików"
                            }
                            onClicked: ExportFileActions.reveal(tile.modelData.url)
                        }
                        SmallButton {
                            objectName: "share"
                            visible: ExportFileActions.shareTitle !== ""
                            glyph: "airplayaudio"
                            HelpTip {
                                text: ExportFileActions.shareTitle
                            }
                            onClicked: ExportFileActions.share(tile.modelData.url)
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tile.modelData.sizeText
                            textFormat: Text.PlainText
                            font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }
                    }
                }
            }
        }
    }

    Row {
        id: folders
        objectName: "folders"
        visible: root.foldersFit
        spacing: 5

        Repeater {
            model: panel.folders
            Rectangle {
                id: chip
                required property var modelData
                objectName: "folder-" + modelData.path
                width: chipRow.implicitWidth + 12
                height: 17
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.288, 0.08) : "white"

                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 3
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text("folder.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 8
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                    NotchButton {
                        objectName: "remove"
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "xmark"
                        pixelSize: 7
                        labelColor: Qt.rgba(1, 1, 1, 0.8)
                        onClicked: panel.removeFolder(chip.modelData.path)  // qmllint disable unqualified
                    }
                }
            }
        }

        NotchButton {
            id: add
            objectName: "addFolder"
            height: 17
            width: addRow.implicitWidth + 14
            HelpTip {
                text: "Dodaj folder, do którego eksportujesz filmy z Kdenlive"
            }
            onClicked: panel.chooseFolder()

            Row {
                id: addRow
                visible: false
                spacing: 3
                Label {
                    text: Symbol.text("folder.badge.plus")
                    font.family: Symbol.fontFamily
                    font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                }
                Label {
                    text: "Folder eksportu…"
                    font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                    font.weight: Font.DemiBold
                }
            }
            // qmllint disable unqualified
            label: Component {
                Rectangle {
                    radius: height / 2
                    color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1)
                                                        : "white"
                    Row {
                        anchors.centerIn: parent
                        spacing: 3
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Symbol.text("folder.badge.plus")
                            font.family: Symbol.fontFamily
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            color: Qt.rgba(1, 1, 1, 0.85)
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Folder eksportu…"
                            textFormat: Text.PlainText
                            font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                            font.weight: Font.DemiBold
                            color: Qt.rgba(1, 1, 1, 0.85)
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
