import QtQuick
import Brimlet

// A settings page's symbol in white on a rounded square of the page's colour.
Rectangle {
    id: icon

    property string page
    property real size: 22
    readonly property color tint: SettingsPages.tintOf(page)

    width: size
    height: size
    radius: size * 0.26
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Qt.lighter(icon.tint, 1.15)
        }
        GradientStop {
            position: 1
            color: icon.tint
        }
    }

    Text {
        anchors.centerIn: parent
        text: Symbol.text(SettingsPages.symbolOf(icon.page))
        font.family: Symbol.fontFamily
        font.pixelSize: icon.size * 0.5
        font.weight: Font.DemiBold
        color: "white"
    }
}
