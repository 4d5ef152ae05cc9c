import QtQuick
import QtQuick.Controls
import Brimlet

// A round button of the edit overlay: a bold symbol (`symbol`) on a light
// disc that brightens under the pointer, with its help text.
NotchButton {
    id: button

    property string help
    property color tint

    readonly property bool hovering: hovered
    width: 30
    height: 30
    hoverEnabled: true
    labelColor: tint
    pixelSize: 12
    bold: true

    background: Rectangle {
        radius: width / 2
        color: Qt.rgba(1, 1, 1, button.hovering ? 0.28 : 0.16)
    }

    HelpTip {
        text: button.help
    }
}
