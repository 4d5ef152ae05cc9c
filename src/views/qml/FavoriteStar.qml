import QtQuick
import QtQuick.Controls
import Brimlet

// The favourite toggle of one station: a yellow filled star for a favourite,
// an outlined one otherwise, in a square of its size plus 14.
NotchButton {
    id: star

    property bool favorite
    property real size: 11

    implicitWidth: size + 14
    implicitHeight: size + 14
    symbol: favorite ? "star.fill" : "star"
    labelColor: favorite ? "yellow" : Qt.rgba(1, 1, 1, 0.55)
    pixelSize: size
    HelpTip {
        text: star.favorite ? qsTr("Usuń z ulubionych") : qsTr("Dodaj do ulubionych")
    }
}
