import QtQuick
import QtQuick.Templates as T
import Brimlet

// A capsule button with a symbol and a title; a prominent one is filled with
// the accent colour.
T.AbstractButton {
    id: button

    property string title
    property string symbol
    property bool prominent

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 30

    // The button is never restyled, so its content need not wait to be made.
    contentItem: Item {  // qmllint disable deferred-property-id
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text(button.symbol)
                font.family: Symbol.fontFamily
                font.pixelSize: 12
                color: button.prominent ? "black" : Qt.rgba(1, 1, 1, 0.9)
            }
            Text {
                objectName: "pillTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: button.title
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: button.prominent ? "black" : Qt.rgba(1, 1, 1, 0.9)
            }
        }
    }
    background: Rectangle {
        radius: height / 2
        color: button.prominent ? Accent.color : Qt.rgba(1, 1, 1, 0.1)
    }
}
