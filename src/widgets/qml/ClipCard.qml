import QtQuick
import QtQuick.Controls
import Brimlet

// One entry of the clipboard history: its picture or text over the time of
// the copy, or the confirmation after a click. Dragged out of the notch it
// carries its text or its file; while the mouse is over it, a delete button
// sits on its corner.
NotchButton {
    id: card

    property string preview
    property var thumbnail
    property bool hasThumbnail
    property string caption
    property bool copied
    property bool draggable
    property var dragData
    property string tooltip
    // What its help stays within: the panel cuts off what lies past it.
    property Item tipBounds: null
    readonly property bool hovering: hover.hovered

    signal deleteRequested()

    padding: 10
    background: Rectangle {
        radius: 14
        color: Qt.rgba(1, 1, 1, card.hovering ? 0.16 : 0.08)
    }
    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    label: Component {
        Column {
            spacing: 6

            Item {
                width: parent.width
                height: parent.height - captionText.height - parent.spacing

                ClipThumbnailItem {
                    objectName: "thumbnail"
                    anchors.fill: parent
                    visible: card.hasThumbnail
                    // QImage has no QML type the tooling knows.
                    image: card.thumbnail  // qmllint disable type
                }
                Label {
                    objectName: "previewText"
                    anchors.fill: parent
                    visible: !card.hasThumbnail
                    text: card.preview
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignTop
                    font.pixelSize: 11
                    color: Qt.rgba(1, 1, 1, 0.9)
                }
            }
            Label {
                id: captionText
                objectName: "caption"
                text: card.caption
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: card.copied ? Font.DemiBold : Font.Normal
                color: card.copied ? Accent.color : Qt.rgba(1, 1, 1, 0.4)
            }
        }
    }
    // qmllint enable unqualified

    HoverHandler {
        id: hover
    }
    // Below the card where its bounds have the room, else above it or over
    // its lower part: never over the delete button on its top corner.
    HelpTip {
        objectName: "help"
        text: card.tooltip
        delay: 0
        below: true
        bounds: card.tipBounds
    }

    Drag.active: drag.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.mimeData: dragData
    DragHandler {
        id: drag
        target: null
        enabled: card.draggable
    }

    NotchButton {
        objectName: "deleteButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        z: 1  // over the label, which the card builds last
        visible: card.hovering
        onClicked: card.deleteRequested()
        label: Component {
            Item {
                implicitWidth: 14
                implicitHeight: 14

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Qt.rgba(0, 0, 0, 0.6)
                }
                Label {
                    anchors.centerIn: parent
                    text: Symbol.text("xmark")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 10
                    color: "white"
                }
            }
        }
    }
}
