import QtQuick
import QtQuick.Controls
import Brimlet

// "Skopiowano: label" in the accent colour while a browser panel's copy
// shows; nothing otherwise.
Label {
    property string label

    objectName: "copied"
    visible: label !== ""
    text: qsTr("Skopiowano: %1").arg(label)
    textFormat: Text.PlainText
    elide: Text.ElideRight
    font.pointSize: 9.5 * 72 / 96
    font.weight: Font.DemiBold
    color: Accent.color
}
