import QtQuick

// The line under a section title of a settings page; it wraps.
Text {
    width: parent ? parent.width : implicitWidth
    color: Qt.rgba(1, 1, 1, 0.5)
    font.pixelSize: 11
    wrapMode: Text.WordWrap
}
