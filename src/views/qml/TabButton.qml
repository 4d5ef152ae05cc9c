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
    // The strip holds the tooltips back after a click (see TabPill).
    property bool tipsPaused: false
    signal clicked()
    signal fileDragEntered()
    signal fileDragLeft()

    implicitWidth: button.implicitWidth + 14
    implicitHeight: Math.max(button.implicitHeight, 14) + 8

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Qt.rgba(1, 1, 1, 0.16) : "transparent"
    }

    // The whole capsule takes the click; the icon and title take the press.
    NotchButton {
        id: button
        objectName: "tabLabel"
        anchors.fill: parent
        symbol: root.icon
        text: root.selected && root.showTitle ? root.title : ""
        pixelSize: 11
        labelColor: root.selected ? "white" : Qt.rgba(1, 1, 1, 0.5)
        onClicked: root.clicked()
    }

    HoverHandler {
        id: hover
    }

    HelpTip {
        text: root.title
        when: !root.tipsPaused
    }

    // Learns only whether files hover here; a drop on the button is refused.
    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: root.fileDragEntered()
        onExited: root.fileDragLeft()
        onDropped: drop => drop.accepted = false
    }
}
