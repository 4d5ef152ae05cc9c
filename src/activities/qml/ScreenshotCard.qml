import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch's card of a new screenshot: its picture, which opens
// the file on a click and drags it anywhere, and the note that it is on the
// clipboard.
Item {
    id: root

    property NotchState notchState
    property url url
    property var image  // the decoded screenshot (QImage)
    property bool appeared: false

    ScreenshotCardModel {
        id: card
        notchState: root.notchState
        url: root.url
    }

    Component.onCompleted: appeared = true

    Row {
        anchors.top: parent.top
        anchors.topMargin: card.topInset
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        spacing: 14

        ScreenshotThumbnailItem {
            id: thumbnail
            objectName: "thumbnail"
            anchors.verticalCenter: parent.verticalCenter
            // QImage has no QML type the tooling knows.
            image: root.image  // qmllint disable type
            transformOrigin: Item.Top
            scale: root.appeared ? 1 : 0.5
            Behavior on scale { SpringAnimation { spring: 4.5; damping: 0.4 } }

            Drag.active: drag.active
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.mimeData: card.dragData

            DragHandler {
                id: drag
                target: null
            }
            TapHandler { onTapped: card.open() }
            HoverHandler { id: hover }
            ToolTip.visible: hover.hovered
            ToolTip.text: card.tooltip
        }

        Row {
            objectName: "caption"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            opacity: root.appeared ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }

            Text {
                objectName: "checkmark"
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("checkmark.circle.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 15
                color: card.accent
            }
            Text {
                objectName: "captionText"
                anchors.verticalCenter: parent.verticalCenter
                text: card.caption
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: "white"
            }
        }
    }
}
