import QtQuick
import QtQuick.Controls
import Brimlet

// The send widget: the saved destinations as drop tiles and a button that
// adds one; with none saved, one large button that picks the first folder.
Item {
    id: root

    SendTileModel {
        id: tileModel
    }

    NotchButton {
        objectName: "emptyButton"
        visible: tileModel.count === 0
        anchors.fill: parent
        onClicked: {
            tileModel.log("klik: duży przycisk (brak miejsc)")
            tileModel.chooseFolder("")
        }
        label: Item {
            TileBackground {
                anchors.fill: parent
            }
            Column {
                anchors.centerIn: parent
                spacing: 6

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Symbol.text("folder.badge.plus")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 24
                    color: Accent.color
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Wybierz, dokąd mają trafiać pliki"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Folder na komputerze albo dysk sieciowy, np. Synology"
                    font.pixelSize: 11
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }
        }
    }

    Flickable {
        visible: tileModel.count > 0
        anchors.fill: parent
        contentWidth: tileRow.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: tileRow
            height: parent.height
            spacing: 8

            Repeater {
                objectName: "destinationTiles"
                model: tileModel
                // Components here are made by loaders, which cannot make bound components on
                // Qt 6.4, so the tooling cannot see that they may read this view's ids.
                // qmllint disable unqualified
                delegate: DestinationTile {
                    height: tileRow.height
                    tiles: tileModel
                    successColor: tileModel.successColor
                    failureColor: tileModel.failureColor
                    tipBounds: root
                }
                // qmllint enable unqualified
            }

            Item {
                objectName: "addTile"
                visible: tileModel.canAdd
                width: 74
                height: parent.height

                NotchButton {
                    anchors.fill: parent
                    onClicked: {
                        tileModel.log("klik: Dodaj miejsce")
                        tileModel.chooseFolder("")
                    }
                    label: Item {
                        TileBackground {
                            anchors.fill: parent
                        }
                        Column {
                            anchors.centerIn: parent
                            // Inside the border, at the destination tiles' margins.
                            width: parent.width - 2 * 9
                            spacing: 5

                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Symbol.text("plus")
                                font.family: Symbol.fontFamily
                                font.pixelSize: 16
                                color: Qt.rgba(1, 1, 1, 0.55)
                            }
                            Label {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                // Wider than the tile in this desktop's font: two lines.
                                wrapMode: Text.WordWrap
                                text: "Dodaj miejsce"
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                color: Qt.rgba(1, 1, 1, 0.55)
                            }
                        }
                    }
                }
                // Dropped folders become destinations; files are passed over.
                DropArea {
                    anchors.fill: parent
                    keys: ["text/uri-list"]
                    onDropped: drop => {
                        drop.accept(Qt.CopyAction)
                        tileModel.addFolders(drop.urls)
                    }
                }
            }
        }
    }
}
