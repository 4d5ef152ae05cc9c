import QtQuick
import QtQuick.Controls
import Brimlet

// An item of a `PanelMenu`: its text, and a symbol before it where given.
// The item under the pointer or the keys lies on a lighter band of the
// menu's dark, its text as light as elsewhere.
MenuItem {
    id: item

    property string symbol
    // Keeps the symbol's room also where this item has none, so that the
    // texts of a menu whose items tick the chosen one stand in one column.
    property bool symbolRoom: symbol !== ""
    readonly property color ink: enabled ? PanelMenuLook.ink : PanelMenuLook.disabledInk

    implicitHeight: 28
    leftPadding: 10
    rightPadding: 12

    contentItem: Row {
        spacing: 6
        Text {
            visible: item.symbolRoom
            width: 16
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text(item.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 12
            color: item.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: item.text
            font.pixelSize: 13
            color: item.ink
        }
    }

    background: Rectangle {
        implicitWidth: 180
        radius: PanelMenuLook.itemRadius
        color: item.down ? PanelMenuLook.pressed
                         : item.highlighted ? PanelMenuLook.highlight : "transparent"
    }
}
