import QtQuick
import QtQuick.Controls
import Brimlet

// A square of album artwork with rounded corners, or the music-note
// placeholder while there is none.
ArtworkItem {
    id: root

    property real size: 18

    width: size
    height: size

    Label {
        objectName: "placeholderNote"
        visible: !root.hasImage
        anchors.centerIn: parent
        text: Symbol.text("music.note")
        font.family: Symbol.fontFamily
        font.pixelSize: 0.4 * root.size
        font.weight: Font.Medium
        color: Qt.rgba(1, 1, 1, 0.55)
    }
}
