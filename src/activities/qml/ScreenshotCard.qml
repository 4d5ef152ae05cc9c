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
    property int count: 1  // pictures of the burst the card stands for
    property bool appeared: false

    ScreenshotCardModel {
        id: card
        notchState: root.notchState
        url: root.url
        count: root.count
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
            HelpTip {
                text: card.tooltip
            }
        }

        Column {
            objectName: "caption"
            anchors.verticalCenter: parent.verticalCenter
            // What is left of the row beside the picture.
            width: Math.max(0, parent.width - thumbnailButton.width - parent.spacing)
            spacing: 2
            opacity: root.appeared ? 1 : 0
            Behavior on opacity { SpringCurveAnimation { response: 0.42; dampingFraction: 0.7 } }

            Row {
                spacing: 6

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
            // A burst is one card: how many pictures came, under the note,
            // where the row has room for it.
            Label {
                objectName: "countText"
                width: parent.width
                leftPadding: 21
                visible: text !== "" && implicitWidth <= width
                text: card.countText
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
    }
}
