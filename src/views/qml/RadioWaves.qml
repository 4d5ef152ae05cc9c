import QtQuick
import QtQuick.Controls
import Brimlet

// A radio symbol in the accent colour whose brightness runs through it in
// steps while `running`; standing still otherwise.
Label {
    id: waves

    property string symbol: "dot.radiowaves.left.and.right"
    property real pixelSize: 11
    property bool running

    text: Symbol.text(symbol)
    font.family: Symbol.fontFamily
    font.pixelSize: pixelSize
    font.bold: true
    color: Accent.color

    SequentialAnimation on opacity {
        running: waves.running && waves.visible
        loops: Animation.Infinite
        alwaysRunToEnd: true
        NumberAnimation { to: 0.35; duration: 500; easing.type: Easing.InOutSine }
        NumberAnimation { to: 1; duration: 500; easing.type: Easing.InOutSine }
    }
}
