import QtQuick
import Brimlet

// The symbol at the leading end of a settings row.
Text {
    property string symbol

    width: 18
    horizontalAlignment: Text.AlignHCenter
    text: Symbol.text(symbol)
    font.family: Symbol.fontFamily
    font.pixelSize: 12
    font.weight: Font.Medium
    color: Qt.rgba(1, 1, 1, 0.6)
}
