import QtQuick

// The line under a settings row, from under its title to the trailing edge.
Rectangle {
    anchors.bottom: parent.bottom
    anchors.left: parent.left
    anchors.leftMargin: 40
    anchors.right: parent.right
    height: 1
    color: Qt.rgba(1, 1, 1, 0.1)
    opacity: 0.35
}
