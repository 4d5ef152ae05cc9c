import QtQuick

// A rounded box of rows stacked without gaps; each row's own line parts it
// from the next, and the last row's line is cut off.
Item {
    id: group

    default property alias content: column.data

    width: parent ? parent.width : implicitWidth
    implicitWidth: column.implicitWidth
    height: Math.max(0, column.implicitHeight - 1)
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.06)
    }
    Column {
        id: column
        width: parent.width
        spacing: 0
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.07)
    }
}
