import QtQuick
import QtQuick.Controls.Basic

// A small continuous slider in a colour of its own; it writes only when the
// user moves it.
Slider {
    id: slider

    property color tint: "white"

    height: 14
    padding: 0

    background: Rectangle {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: 3
        radius: 1.5
        color: Qt.rgba(1, 1, 1, 0.2)

        Rectangle {
            width: slider.visualPosition * parent.width
            height: parent.height
            radius: parent.radius
            color: slider.tint
        }
    }
    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 10
        height: 10
        radius: 5
        color: "white"
    }
}
