import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// The volume widget: the output volume's speaker symbol and percentage over
// a slider that sets it.
Item {
    id: root

    VolumeWidgetModel {
        id: volume
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 10

        Label {
            objectName: "volumeSymbol"
            readonly property string symbol: volume.symbol
            anchors.horizontalCenter: parent.horizontalCenter
            height: 26
            verticalAlignment: Text.AlignVCenter
            text: Symbol.text(symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 22
            color: Qt.rgba(1, 1, 1, 0.8)
        }

        Label {
            objectName: "volumePercent"
            anchors.horizontalCenter: parent.horizontalCenter
            text: volume.percentText
            font.pixelSize: 20
            font.bold: true
            color: "white"
        }

        Slider {
            id: slider
            objectName: "volumeSlider"
            width: parent.width
            height: 14
            from: 0
            to: 1
            value: volume.volume
            onMoved: volume.setVolume(value)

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
                    color: "white"
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: 12
                height: 12
                radius: 6
                color: "white"
            }
        }
    }
}
