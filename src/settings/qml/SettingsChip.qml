import QtQuick
import QtQuick.Templates as T
import Brimlet

// One choice of several as a small capsule; the selected one is filled with
// the accent colour. Pressing it is the owner's business.
T.AbstractButton {
    id: chip

    property string title
    property bool selected

    implicitWidth: label.implicitWidth + 18
    implicitHeight: 20

    // The button is never restyled, so its content need not wait to be made.
    contentItem: Item {  // qmllint disable deferred-property-id
        Text {
            id: label
            anchors.centerIn: parent
            text: chip.title
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: chip.selected ? "black" : Qt.rgba(1, 1, 1, 0.7)
        }
    }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Accent.color : Qt.rgba(1, 1, 1, 0.1)
    }
}
