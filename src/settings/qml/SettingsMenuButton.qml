import QtQuick
import QtQuick.Controls
import Brimlet

// The label of a settings menu: a symbol and a text, without a border or an
// arrow; a click opens `menu` under it.
AbstractButton {
    id: button

    property string symbol
    property string title
    property string tooltip
    property Menu menu

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    onClicked: menu.popup(button, 0, button.height)
    HelpTip {
        text: button.tooltip
    }

    // The button is never restyled, so its content need not wait to be made.
    contentItem: Row {  // qmllint disable deferred-property-id
        id: label
        spacing: 4
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text(button.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 12
            color: Qt.rgba(1, 1, 1, 0.75)
        }
        Text {
            objectName: "menuLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: button.title
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Qt.rgba(1, 1, 1, 0.75)
        }
    }
    background: null
}
