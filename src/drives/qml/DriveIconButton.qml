import QtQuick
import QtQuick.Controls
import Brimlet

// A symbol on a faint capsule, the whole capsule pressable, with its help
// text as a tooltip.
NotchButton {
    id: button

    property string help
    property color symbolColor: Qt.rgba(1, 1, 1, 0.8)

    HelpTip {
        text: button.help
        when: button.help !== ""
    }
    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    label: Component {
        Rectangle {
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.12)

            Label {
                anchors.centerIn: parent
                text: Symbol.text(button.symbol)
                font.family: Symbol.fontFamily
                font.pixelSize: button.pixelSize
                font.bold: true
                color: button.symbolColor
            }
        }
    }
    // qmllint enable unqualified
}
