import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch's card of a finished export: its thumbnail (a click
// opens the file, a drag carries it), "Eksport gotowy" with the file name
// and the facts about it, and buttons that show it in the file manager or
// share it.
Item {
    id: root

    property NotchState notchState
    property var original  // the activity's export
    property bool appeared: false

    ExportCardModel {
        id: card
        notchState: root.notchState
        original: root.original
    }

    Component.onCompleted: appeared = true

    component ActionButton: NotchButton {
        id: action
        property string glyph
        property string help
        width: 28
        height: 22
        HelpTip {
            text: action.help
        }
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12) : "white"
                Label {
                    anchors.centerIn: parent
                    text: Symbol.text(action.glyph)
                    font.family: Symbol.fontFamily
                    font.pixelSize: 10
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
        // qmllint enable unqualified
    }

    Row {
        anchors.top: parent.top
        anchors.topMargin: card.topInset
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        spacing: 12

        Rectangle {
            id: thumbnail
            objectName: "thumbnail"
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            height: 54
            radius: 7
            color: Qt.rgba(0, 0, 0, 0.6)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.2)
            scale: root.appeared ? 1 : 0.6
            Behavior on scale {
                SpringAnimation {
                    spring: 5
                    damping: 0.3
                }
            }

            ArtworkItem {
                objectName: "picture"
                stretch: true
                anchors.fill: parent
                visible: card.hasThumbnail
                radius: 7
                image: card.thumbnail  // qmllint disable type
            }
            Label {
                objectName: "kindSymbol"
                anchors.centerIn: parent
                visible: !card.hasThumbnail
                text: Symbol.text(card.placeholderSymbol)
                font.family: Symbol.fontFamily
                font.pixelSize: 18
                color: Qt.rgba(1, 1, 1, 0.5)
            }

            Drag.active: drag.active
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.mimeData: ExportFileActions.dragData(card.url)

            DragHandler {
                id: drag
                target: null
            }
            TapHandler {
                onTapped: ExportFileActions.open(card.url)
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - thumbnail.width - buttons.width - 2 * parent.spacing
            spacing: 3

            Row {
                spacing: 5
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("checkmark.circle.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 13
                    color: Accent.color
                }
                Label {
                    text: "Eksport gotowy"
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.bold: true
                    color: "white"
                }
            }
            Label {
                objectName: "fileName"
                width: parent.width
                text: card.fileName
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.85)
            }
            Label {
                objectName: "detail"
                width: parent.width
                text: card.detailLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }

        Column {
            id: buttons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            ActionButton {
                objectName: "reveal"
                glyph: "folder.fill"
                // Why the file did not show, where the click was.
                help: ExportFileActions.revealFailure !== "" ? ExportFileActions.revealFailure
                                                             : "Pokaż w menedżerze plików"
                onClicked: ExportFileActions.reveal(card.url)
            }
            ActionButton {
                objectName: "share"
                visible: ExportFileActions.shareTitle !== ""
                glyph: "airplayaudio"
                help: ExportFileActions.shareTitle
                onClicked: ExportFileActions.share(card.url)
            }
        }
    }
}
