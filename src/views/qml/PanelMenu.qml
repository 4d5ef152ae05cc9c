import QtQuick
import QtQuick.Controls
import Brimlet

// A menu of the application: light items on a dark rounded panel, as the
// notch and the settings are drawn. Every menu of the views is one of these,
// with `PanelMenuItem`s and `PanelMenuSeparator`s in it.
Menu {
    id: menu

    padding: 4
    delegate: PanelMenuItem {}

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 32
        radius: 8
        color: Qt.rgba(0.15, 0.15, 0.16, 1)
        border.color: Qt.rgba(1, 1, 1, 0.14)
    }
}
