import QtQuick

// Content of one notch panel: the black notch hanging from the top edge.
Item {
    id: root
    property real notchWidth: 185
    property real notchHeight: 32
    property real bottomRadius: 10

    Rectangle {
        id: notch
        objectName: "notch"
        anchors.horizontalCenter: parent.horizontalCenter
        y: -radius
        width: root.notchWidth
        height: root.notchHeight + radius
        radius: root.bottomRadius
        color: "black"
    }
}
