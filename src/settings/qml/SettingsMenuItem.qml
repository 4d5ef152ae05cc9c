import QtQuick
import QtQuick.Controls
import Brimlet

// An item of a settings menu: its text, and a symbol after it where given.
MenuItem {
    id: item

    property string symbol

    contentItem: Row {
        spacing: 6
        Text {
            width: 16
            text: item.symbol === "" ? "" : Symbol.text(item.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 12
            color: item.palette.windowText
        }
        Text {
            text: item.text
            font.pixelSize: 13
            color: item.palette.windowText
        }
    }
}
