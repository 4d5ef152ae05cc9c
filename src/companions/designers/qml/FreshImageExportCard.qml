import QtQuick
import QtQuick.Controls
import Brimlet

// The card of an image export that has just finished: its picture (a drag
// carries the file), "Eksport gotowy" and the file name; full size with a
// button that shows the file in the file manager, compact where a tap does.
Item {
    id: root

    required property DesignersViewModel model
    property bool compact: false

    // Measured from the texts' own widths: the row's would follow the card's
    // width back.
    implicitWidth: Math.min(compact ? 170 : 220,
                            (picture.visible ? picture.width + row.spacing : 0)
                            + Math.max(ready.implicitWidth, fileLabel.implicitWidth)
                            + (reveal.visible ? reveal.width + row.spacing : 0))
    implicitHeight: Math.max(compact ? 26 : 20, row.implicitHeight)

    TapHandler {
        enabled: root.compact
        onTapped: ExportFileActions.reveal(root.model.exportUrl)
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        spacing: 6

        ArtworkItem {
            id: picture
            objectName: "exportPicture"
            visible: root.model.exportHasThumbnail
            anchors.verticalCenter: parent.verticalCenter
            width: root.compact ? 26 : 20
            height: width
            radius: 4
            image: root.model.exportThumbnail  // qmllint disable type

            Drag.active: drag.active
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.mimeData: ExportFileActions.dragData(root.model.exportUrl)
            DragHandler {
                id: drag
                target: null
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - x - (reveal.visible ? reveal.width + row.spacing : 0))
            Row {
                id: ready
                spacing: 3
                Label {
                    text: Symbol.text("checkmark.circle.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 10
                    font.bold: true
                    color: Accent.color
                }
                Label {
                    text: "Eksport gotowy"
                    font.pixelSize: 10
                    font.bold: true
                    color: "white"
                }
            }
            Label {
                id: fileLabel
                objectName: "exportName"
                width: parent.width
                text: root.model.exportFileName
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pixelSize: 9
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
        NotchButton {
            id: reveal
            objectName: "reveal"
            visible: !root.compact
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 20
            onClicked: ExportFileActions.reveal(root.model.exportUrl)
            HelpTip {
                text: "Pokaż w menedżerze plików"
            }
            // qmllint disable unqualified
            label: Component {
                Rectangle {
                    radius: 10
                    color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
                    Label {
                        anchors.centerIn: parent
                        text: Symbol.text("folder.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
