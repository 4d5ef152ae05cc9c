import QtQuick
import QtQuick.Controls
import Brimlet

// Shown while files are dragged onto the notch: the shelf tile, the
// assistant's tile, then one tile per saved destination and the tile that
// makes a new one.
Item {
    id: root

    property NotchState notchState

    DropChooserModel {
        id: chooser
        notchState: root.notchState
    }
    SendTileModel {
        id: tileModel
    }

    component TileIcon: Label {
        property string symbol
        property bool targeted
        property color idleColor: Qt.rgba(1, 1, 1, 0.85)
        property real targetScale: 1.15

        anchors.horizontalCenter: parent.horizontalCenter
        text: Symbol.text(symbol)
        font.family: Symbol.fontFamily
        font.pixelSize: 34
        color: targeted ? Accent.color : idleColor
        scale: targeted ? targetScale : 1
        Behavior on scale {
            TargetSpring {}
        }
        Behavior on color {
            TargetSpring {}
        }
    }

    component Caption: Label {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 10
        color: Qt.rgba(1, 1, 1, 0.45)
    }

    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    component ChooserTile: Item {
        id: tile

        required property string destId
        required property string name
        required property string path
        required property string folder
        required property bool network
        required property bool move
        required property bool choosing
        readonly property bool targeted: tileDrop.containsDrag

        objectName: "chooserTile"
        width: 150
        height: parent.height

        TileBackground {
            anchors.fill: parent
            highlighted: tile.targeted
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 20
            spacing: 7

            TileIcon {
                symbol: tile.network ? "externaldrive.connected.to.line.below.fill" : "folder.fill"
                targeted: tile.targeted
            }
            Caption {
                text: tile.name
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: "white"
            }
            Caption {
                text: tile.folder
            }
        }
        DropArea {
            id: tileDrop
            anchors.fill: parent
            keys: ["text/uri-list"]
            onDropped: drop => {
                drop.accept(Qt.CopyAction)
                chooser.dropOnDestination(drop.urls, tile.destId)
            }
        }
        HelpTip {
            text: tile.path
            when: !tile.choosing
        }

        MoveOrCopy {
            objectName: "moveOrCopy"
            anchors.fill: parent
            visible: tile.choosing
            name: tile.name
            move: tile.move
            tiles: tileModel
        }
    }
    // qmllint enable unqualified

    Row {
        anchors.fill: parent
        spacing: 16

        Item {
            objectName: "shelfTile"
            width: 260
            height: parent.height

            TileBackground {
                anchors.fill: parent
                highlighted: shelfDrop.containsDrag
            }
            Column {
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 8

                TileIcon {
                    symbol: shelfDrop.containsDrag ? "tray.and.arrow.down.fill" : "tray.and.arrow.down"
                    targeted: shelfDrop.containsDrag
                    font.pixelSize: 38
                    idleColor: Qt.rgba(1, 1, 1, 0.8)
                    targetScale: 1.12
                }
                Caption {
                    text: "Pliki"
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: "white"
                }
                Caption {
                    text: "Poczekają, aż przeciągniesz je dalej"
                    font.pixelSize: 11
                    wrapMode: Text.WordWrap
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }
            DropArea {
                id: shelfDrop
                anchors.fill: parent
                keys: ["text/uri-list"]
                onDropped: drop => {
                    drop.accept(Qt.CopyAction)
                    chooser.dropOnShelf(drop.urls)
                }
            }
        }

        Item {
            objectName: "assistantTile"
            width: 150
            height: parent.height

            DashedOutline {
                anchors.fill: parent
                radius: 18
                lineWidth: 1.5
                dashes: [6, 5]
                color: assistantDrop.containsDrag ? Accent.color : Qt.rgba(1, 1, 1, 0.25)
                Behavior on color {
                    TargetSpring {}
                }
            }
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 7

                TileIcon {
                    symbol: "sparkles"
                    targeted: assistantDrop.containsDrag
                }
                Caption {
                    text: "Streść z AI"
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: "white"
                }
                Caption {
                    text: "PDF · TXT"
                }
            }
            DropArea {
                id: assistantDrop
                anchors.fill: parent
                keys: ["text/uri-list"]
                onDropped: drop => {
                    if (!drop.hasUrls) return
                    drop.accept(Qt.CopyAction)
                    chooser.dropOnAssistant(drop.urls)
                }
            }
        }

        Column {
            width: parent.width - x
            height: parent.height
            spacing: 6

            Row {
                id: sectionLabel
                spacing: 4

                Label {
                    text: Symbol.text("tray.and.arrow.up.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 12
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
                Label {
                    text: "Przerzuć"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }

            Flickable {
                width: parent.width
                height: parent.height - sectionLabel.height - parent.spacing
                contentWidth: tileRow.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: tileRow
                    height: parent.height
                    spacing: 10

                    Repeater {
                        objectName: "chooserTiles"
                        model: tileModel
                        delegate: ChooserTile {}
                    }

                    Item {
                        objectName: "newPlaceTile"
                        visible: tileModel.canAdd
                        width: 150
                        height: parent.height

                        TileBackground {
                            anchors.fill: parent
                            highlighted: newDrop.containsDrag
                        }
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 20
                            spacing: 7

                            TileIcon {
                                symbol: "folder.badge.plus"
                                targeted: newDrop.containsDrag
                                idleColor: Qt.rgba(1, 1, 1, 0.6)
                            }
                            Caption {
                                text: "Nowe miejsce"
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: Qt.rgba(1, 1, 1, 0.85)
                            }
                            Caption {
                                text: "Upuść folder albo plik"
                                wrapMode: Text.WordWrap
                            }
                        }
                        DropArea {
                            id: newDrop
                            anchors.fill: parent
                            keys: ["text/uri-list"]
                            onDropped: drop => {
                                drop.accept(Qt.CopyAction)
                                chooser.dropOnNewPlace(drop.urls)
                            }
                        }
                    }
                }
            }
        }
    }
}
