import QtQuick
import QtQuick.Controls
import Brimlet

// One button of the tab strip: a capsule lit while selected, taking clicks,
// and telling the strip when a file drag rests on it.
Item {
    id: root

    property string title
    property string icon
    property bool selected: false
    property bool showTitle: false
    signal clicked()
    signal fileDragEntered()
    signal fileDragLeft()

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Qt.rgba(1, 1, 1, 0.16) : "transparent"
    }

    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4

        Text {
            objectName: "icon"
            height: 14
            verticalAlignment: Text.AlignVCenter
            text: root.icon !== "" ? Symbol.text(root.icon) : ""
            font.family: Symbol.fontFamily
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: root.selected ? "white" : Qt.rgba(1, 1, 1, 0.5)
        }

        Text {
            objectName: "label"
            visible: root.selected && root.showTitle
            height: 14
            verticalAlignment: Text.AlignVCenter
            text: root.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: root.selected ? "white" : Qt.rgba(1, 1, 1, 0.5)
        }
    }

    TapHandler {
        onTapped: root.clicked()
    }

    HoverHandler {
        id: hover
    }

    ToolTip.visible: hover.hovered
    ToolTip.text: root.title
    ToolTip.delay: 600

    // Learns only whether files hover here; a drop on the button is refused.
    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: root.fileDragEntered()
        onExited: root.fileDragLeft()
        onDropped: drop => drop.accepted = false
    }
}
