import QtQuick
import QtQuick.Controls
import Brimlet

// A help of the application: light text on a dark rounded panel, as the
// notch and the settings are drawn. `HelpTip` shows one over the control it
// is declared in.
ToolTip {
    id: tip

    padding: 6
    // It shows at once once its delay has passed, and goes at once.
    enter: null
    exit: null
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        text: tip.text
        font.pixelSize: 11
        wrapMode: Text.Wrap
        color: Qt.rgba(1, 1, 1, 0.92)
    }

    background: Rectangle {
        radius: 6
        color: PanelMenuLook.surface
        border.color: PanelMenuLook.edge
    }
}
