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

        // The picture is the button's label: it takes the theme's press.
        NotchButton {
            id: thumbnailButton
            objectName: "thumbnailButton"
            anchors.verticalCenter: parent.verticalCenter
            transformOrigin: Item.Top
            scale: root.appeared ? 1 : 0.5
            Behavior on scale { SpringCurveAnimation { response: 0.42; dampingFraction: 0.7 } }
            // qmllint disable unqualified
            label: Component {
                ScreenshotThumbnailItem {
                    objectName: "thumbnail"
                    // QImage has no QML type the tooling knows.
                    image: root.image  // qmllint disable type
                }
            }
            // qmllint enable unqualified
            onClicked: card.open()

            Drag.active: drag.active
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.mimeData: card.dragData

            DragHandler {
                id: drag
                target: null
            }
            HoverHandler { id: hover }
            ToolTip.visible: hover.hovered
            ToolTip.text: card.tooltip
        }

        Row {
            objectName: "caption"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            opacity: root.appeared ? 1 : 0
            Behavior on opacity { SpringCurveAnimation { response: 0.42; dampingFraction: 0.7 } }

            Label {
                objectName: "checkmark"
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("checkmark.circle.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 15
                color: card.accent
            }
            Label {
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
