import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// A saved destination on the send widget: a drop target that shows the
// running transfer with a stop button, then its result, and a menu to open,
// re-point or remove the destination.
Item {
    id: tile

    required property string destId
    required property string name
    required property string path
    required property bool network
    required property bool move
    required property string statusKind
    required property string statusText
    required property real progress
    required property bool running
    required property bool choosing
    property SendTileModel tiles
    property color successColor
    property color failureColor
    // The help of the tile stays within this item: the panel's content.
    property Item tipBounds: null

    readonly property bool targeted: drop.containsDrag
    readonly property bool hovering: hover.hovered

    objectName: "destinationTile"
    width: 122

    TileBackground {
        anchors.fill: parent
        highlighted: tile.targeted
    }

    ColumnLayout {
        objectName: "tileContent"
        anchors.fill: parent
        anchors.margins: 9
        spacing: 0
        // The question whether to copy or move takes the tile's place.
        visible: !tile.choosing

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.alignment: Qt.AlignTop
                text: Symbol.text(tile.network ? "externaldrive.connected.to.line.below.fill" : "folder.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 20
                color: tile.targeted ? Accent.color : Qt.rgba(1, 1, 1, 0.85)
                scale: tile.targeted ? 1.15 : 1
                Behavior on scale {
                    TargetSpring {}
                }
                Behavior on color {
                    TargetSpring {}
                }
            }
            Item {
                Layout.fillWidth: true
            }
            NotchButton {
                objectName: "menuButton"
                Layout.alignment: Qt.AlignTop
                symbol: "ellipsis.circle.fill"
                pixelSize: 13
                labelColor: Qt.rgba(1, 1, 1, 0.6)
                opacity: tile.hovering || tile.targeted ? 1 : 0
                Behavior on opacity {
                    TargetSpring {}
                }
                // Below the button, or as far up as keeps it on the tile:
                // the panel ends below the tile.
                onClicked: menu.popup(this, 0, Math.min(height, tile.height - menu.height
                                                                 - mapToItem(tile, 0, 0).y))

                PanelMenu {
                    id: menu
                    PanelMenuItem {
                        text: "Pokaż w menedżerze plików"
                        onTriggered: tile.tiles.openFolder(tile.destId)
                    }
                    PanelMenuItem {
                        text: "Zmień folder…"
                        onTriggered: tile.tiles.chooseFolder(tile.destId)
                    }
                    PanelMenuSeparator {}
                    PanelMenuItem {
                        text: "Usuń to miejsce"
                        onTriggered: tile.tiles.remove(tile.destId)
                    }
                }
            }
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 4
        }
        Label {
            Layout.fillWidth: true
            text: tile.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: "white"
        }
        RowLayout {
            objectName: "status"
            // A failure says why whole, on as many lines as it needs.
            readonly property bool failed: tile.statusKind === "failure"
            Layout.fillWidth: true
            Layout.preferredHeight: failed ? -1 : 13
            spacing: 3

            Label {
                Layout.alignment: Qt.AlignTop
                visible: tile.statusKind === "success" || tile.statusKind === "failure"
                text: Symbol.text(tile.statusKind === "success" ? "checkmark.circle.fill"
                                                                : "exclamationmark.triangle.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 9
                color: tile.statusKind === "success" ? tile.successColor : tile.failureColor
            }
            Label {
                objectName: "statusText"
                Layout.fillWidth: true
                text: tile.statusText
                textFormat: Text.PlainText
                wrapMode: tile.statusKind === "failure" ? Text.WordWrap : Text.NoWrap
                maximumLineCount: tile.statusKind === "failure" ? 5 : 1
                elide: tile.statusKind === "hint" ? Text.ElideLeft : Text.ElideRight
                font.pixelSize: 9
                font.weight: tile.statusKind === "success" || tile.statusKind === "failure" ? Font.DemiBold
                                                                                             : Font.Normal
                color: tile.statusKind === "job" ? Qt.rgba(1, 1, 1, 0.6)
                       : tile.statusKind === "hint" ? Qt.rgba(1, 1, 1, 0.45)
                       : "white"
            }
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 5
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 18

            Row {
                id: dropHint
                property color tint: tile.targeted ? Accent.color : Qt.rgba(1, 1, 1, 0.4)
                Behavior on tint {
                    TargetSpring {}
                }

                visible: !tile.running
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3

                Label {
                    text: Symbol.text("arrow.down.circle")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 9
                    color: dropHint.tint
                }
                Label {
                    text: "Upuść tutaj"
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: dropHint.tint
                }
            }
            RowLayout {
                visible: tile.running
                anchors.fill: parent
                spacing: 4

                // A thin accent bar on a faint track: the plain style's grey
                // bar reads as full at any value on the dark tile.
                ProgressBar {
                    id: bar
                    objectName: "progressBar"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    value: tile.progress
                    padding: 0
                    background: Rectangle {
                        implicitHeight: 4
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.15)
                    }
                    contentItem: Item {
                        implicitHeight: 4
                        Rectangle {
                            objectName: "progressFill"
                            width: bar.visualPosition * parent.width
                            height: parent.height
                            radius: 2
                            color: Accent.color
                        }
                    }
                }
                NotchButton {
                    objectName: "stopButton"
                    symbol: "xmark.circle.fill"
                    pixelSize: 11
                    labelColor: Qt.rgba(1, 1, 1, 0.6)
                    HelpTip {
                        text: "Przerwij"
                    }
                    onClicked: tile.tiles.cancel(tile.destId)
                }
            }
        }
    }

    DropArea {
        id: drop
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: event => {
            event.accept(Qt.CopyAction)
            tile.tiles.offer(event.urls, tile.destId)
        }
    }
    HoverHandler {
        id: hover
    }
    HelpTip {
        text: tile.path
        // The open menu hides it: it would cover the menu's items.
        when: !tile.choosing && !menu.visible
        bounds: tile.tipBounds
    }

    MoveOrCopy {
        objectName: "moveOrCopy"
        anchors.fill: parent
        visible: tile.choosing
        name: tile.name
        move: tile.move
        tiles: tile.tiles
    }
}
