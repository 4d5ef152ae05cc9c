import QtQuick
import QtQuick.Controls
// The small grey heading of the office panels.
Label {
    textFormat: Text.PlainText
    font.pointSize: 9.5 * 72 / 96
    font.bold: true
    color: Qt.rgba(1, 1, 1, 0.5)
}
