import QtQuick
import QtQuick.Templates as T
import Brimlet

// A capsule button with a symbol and a title; a prominent one is filled with
// the accent colour.
T.AbstractButton {
    id: button

    property string title
    // None: the title alone.
    property string symbol
    property bool prominent
    // A plain button's title, symbol and wash: light on the dark pages, the
    // window's text colour in a window of the system's colours.
    property color ink: "white"
    readonly property color labelColor: prominent ? "black"
                                                  : Qt.rgba(ink.r, ink.g, ink.b, 0.9)

    implicitWidth: label.implicitWidth + 28
    implicitHeight: 30

    // The button is never restyled, so its content need not wait to be made.
    contentItem: Item {  // qmllint disable deferred-property-id
        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Text {
                visible: button.symbol !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text(button.symbol)
                font.family: Symbol.fontFamily
                font.pixelSize: 12
                color: button.labelColor
            }
            Text {
                objectName: "pillTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: button.title
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: button.labelColor
            }
        }
    }
    background: Rectangle {
        radius: height / 2
        color: button.prominent ? Accent.color
                                : Qt.rgba(button.ink.r, button.ink.g, button.ink.b,
                                          button.pressed ? 0.2 : 0.1)
        opacity: button.prominent && button.pressed ? 0.8 : 1
        // Reached by the keyboard, it says so.
        border.width: button.visualFocus ? 2 : 0
        border.color: button.prominent ? button.ink : Accent.color
    }
}
