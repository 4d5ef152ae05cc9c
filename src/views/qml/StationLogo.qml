import QtQuick
import QtQuick.Controls
import Brimlet

// A station's icon from its web address in a faint rounded square, or the
// radio symbol while there is none.
Rectangle {
    id: root

    property var station
    property real size: 32

    width: size
    height: size
    radius: 0.24 * size
    color: Qt.rgba(1, 1, 1, 0.1)
    clip: true

    StationLogoItem {
        id: logo
        objectName: "favicon"
        anchors.fill: parent
        anchors.margins: 0.08 * root.size
        favicon: root.station ? root.station.favicon : ""
        visible: loaded
    }

    Label {
        objectName: "fallback"
        visible: !logo.loaded
        anchors.centerIn: parent
        text: Symbol.text("dot.radiowaves.left.and.right")
        font.family: Symbol.fontFamily
        font.pixelSize: 0.4 * root.size
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.6)
    }
}
