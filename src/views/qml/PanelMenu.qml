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
    // As wide as its widest item, so that a long text keeps the item's
    // padding on its right too, and no narrower than its background.
    readonly property real widestItem: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry) widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            widestItem + leftPadding + rightPadding)

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 32
        radius: PanelMenuLook.radius
        color: PanelMenuLook.surface
        border.color: PanelMenuLook.edge
    }
}
