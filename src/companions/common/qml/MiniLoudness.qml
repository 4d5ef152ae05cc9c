import QtQuick
import QtQuick.Controls

// The short-term loudness in a companion's mini bar: the value and its unit
// on one baseline, in a frame of fixed width so the row does not move as
// the value changes.
Row {
    id: root

    property string value
    property color valueColor

    objectName: "miniLoudness"
    width: 84
    spacing: 3

    Label {
        id: number
        objectName: "lufs"
        text: root.value
        textFormat: Text.PlainText
        font.pixelSize: 15
        font.bold: true
        color: root.valueColor
    }
    Label {
        anchors.baseline: number.baseline
        text: "LUFS"
        textFormat: Text.PlainText
        font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
        font.bold: true
        color: Qt.rgba(1, 1, 1, 0.5)
    }
}
