import QtQuick
import Brimlet

// The close cross of the calendar views: a bold "xmark" centred in a square.
NotchButton {
    property real side: 18
    property real glyphSize: 9
    property real glyphOpacity: 0.5

    width: side
    height: side
    symbol: "xmark"
    pixelSize: glyphSize
    labelColor: Qt.rgba(1, 1, 1, glyphOpacity)
}
