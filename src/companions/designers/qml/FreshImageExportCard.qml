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

    readonly property real pictureSide: compact ? 26 : 20
    readonly property real buttonRoom: reveal.visible ? reveal.width + row.spacing : 0
    // "Eksport gotowy" at its full size, whatever room it is given, and at
    // the smallest size it may shrink to.
    readonly property real readyWidth: check.implicitWidth + ready.spacing + readyText.implicitWidth
    readonly property real leastReadyWidth: check.implicitWidth + ready.spacing
                                            + readyText.implicitWidth * readyText.minimumPixelSize
                                              / readyText.font.pixelSize
    readonly property real pictureRoom: root.model.exportHasThumbnail ? pictureSide + row.spacing : 0
    // The least room for the picture and the message at its full size: a bar
    // that can make that much room for the card does.
    readonly property real wholeWidth: pictureRoom + readyWidth + buttonRoom
    // Measured from the texts' own widths: the row's would follow the card's
    // width back.
    implicitWidth: Math.min(compact ? 170 : 220,
                            pictureRoom + Math.max(readyWidth, fileLabel.implicitWidth) + buttonRoom)
    implicitHeight: Math.max(pictureSide, texts.implicitHeight)
    // The picture is what a drag takes: short of room, the message shrinks
    // first, and the picture gives way only where the message could not
    // stand whole beside it.
    readonly property bool pictureFits: root.model.exportHasThumbnail
                                        && width >= pictureSide + row.spacing + leastReadyWidth
                                           + buttonRoom

    TapHandler {
        enabled: root.compact
        onTapped: ExportFileActions.reveal(root.model.exportUrl)
    }
    // The compact card has no button: it tells itself why a tap showed nothing.
    HelpTip {
        when: root.compact && ExportFileActions.revealFailure !== ""
        text: ExportFileActions.revealFailure
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        spacing: 6

        ArtworkItem {
            id: picture
            objectName: "exportPicture"
            visible: root.pictureFits
            anchors.verticalCenter: parent.verticalCenter
            width: root.pictureSide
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
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - x - root.buttonRoom)
            // Its two lines within the tool bar's height, whatever the face's
            // line spacing.
            Row {
                id: ready
                height: 11
                spacing: 3
                Label {
                    id: check
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("checkmark.circle.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 10
                    font.bold: true
                    color: Accent.color
                }
                Label {
                    id: readyText
                    objectName: "exportReady"
                    anchors.verticalCenter: parent.verticalCenter
                    // Still short of room, it shrinks before it is cut.
                    width: Math.min(implicitWidth, Math.max(0, texts.width - check.width - ready.spacing))
                    text: "Eksport gotowy"
                    lineHeightMode: Text.FixedHeight
                    lineHeight: ready.height
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 7
                    font.pixelSize: 10
                    font.bold: true
                    color: "white"
                }
            }
            Label {
                id: fileLabel
                objectName: "exportName"
                width: parent.width
                height: 10
                lineHeightMode: Text.FixedHeight
                lineHeight: height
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
            // Why the file did not show, where the click was.
            HelpTip {
                text: ExportFileActions.revealFailure !== "" ? ExportFileActions.revealFailure
                                                             : "Pokaż w menedżerze plików"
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
