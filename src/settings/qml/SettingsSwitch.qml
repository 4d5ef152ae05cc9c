import QtQuick
import QtQuick.Templates as T
import Brimlet

// The small switch of a settings row. It shows `on` and, when flipped, only
// tells: the owner stores the new value and `on` follows the store, so the
// switch never holds a state of its own.
T.AbstractButton {
    id: control

    property bool on
    signal flipped(bool on)

    implicitWidth: 32
    implicitHeight: 18
    focusPolicy: Qt.TabFocus
    onClicked: control.flipped(!control.on)

    // Plain children rather than the control's deferred background: their
    // transitions run from the first change on.
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: control.on ? Accent.color : Qt.rgba(1, 1, 1, 0.18)
        opacity: control.enabled ? 1 : 0.4

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }

        Rectangle {
            objectName: "knob"
            width: parent.height - 4
            height: width
            radius: width / 2
            y: 2
            x: control.on ? parent.width - width - 2 : 2
            color: "white"

            Behavior on x {
                NumberAnimation {
                    duration: 150
                    easing.type: Easing.OutCubic
                }
            }
        }
    }
}
