import QtQuick
import Brimlet

// A text field of the office panels: monospaced text on the key fill; every
// edit is passed on at once.
Rectangle {
    id: root

    property alias text: input.text
    property alias input: input
    property real fontSize: 12
    // Monospaced for numbers; empty for the system font.
    property string fontFamily: "monospace"
    signal edited(string text)

    height: 22
    radius: 6
    color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"

    TextInput {
        id: input
        objectName: root.objectName + "Input"
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        font.pixelSize: root.fontSize
        font.weight: Font.DemiBold
        font.family: root.fontFamily
        color: "white"
        selectByMouse: true
        onTextEdited: root.edited(text)
    }
}
