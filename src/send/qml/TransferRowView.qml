import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// One file in transfer: what, where to, a bar and the percentage; without a
// known fraction a short bar sweeps to and fro instead.
RowLayout {
    id: root

    required property var row
    property color doneColor
    readonly property color tint: row.done ? doneColor : Accent.color

    height: 20
    spacing: 7
    // What the file's name and the destination share: the row less its
    // symbol, bar and percentage.
    readonly property real textRoom: width - 14 - 70 - 32 - 5 * spacing

    Label {
        Layout.preferredWidth: 14
        horizontalAlignment: Text.AlignHCenter
        text: Symbol.text(root.row.icon)
        font.family: Symbol.fontFamily
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: root.tint
    }
    // The file's name gives way first: the destination, a folder's name,
    // stays whole up to half the room the two share.
    Label {
        id: fileName
        objectName: "fileName"
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Layout.minimumWidth: 0
        text: root.row.file
        textFormat: Text.PlainText
        elide: Text.ElideMiddle
        font.pixelSize: 11
        font.weight: Font.Medium
        color: "white"
    }
    Label {
        objectName: "destination"
        Layout.preferredWidth: Math.min(implicitWidth,
                                        Math.max(root.textRoom / 2, root.textRoom - fileName.implicitWidth))
        text: root.row.destination
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 10
        color: Qt.rgba(1, 1, 1, 0.45)
    }
    // Only what both texts leave: an empty gap takes nothing from them.
    Item {
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        Layout.preferredWidth: 0
    }
    Rectangle {
        Layout.preferredWidth: 70
        Layout.preferredHeight: 4
        radius: 2
        color: Qt.rgba(1, 1, 1, 0.18)

        Rectangle {
            id: barFill
            objectName: "barFill"
            width: root.row.indeterminate ? 21 : 70 * Math.max(0, Math.min(1, root.row.fraction))
            height: 4
            radius: 2
            color: root.tint
            Behavior on width {
                NumberAnimation {
                    duration: 150
                    easing: Curves.easeOut
                }
            }
            SequentialAnimation on x {
                running: root.row.indeterminate && root.visible
                loops: Animation.Infinite
                onStopped: barFill.x = 0
                NumberAnimation {
                    from: 0
                    to: 49
                    duration: 700
                    easing.type: Easing.InOutSine
                }
                NumberAnimation {
                    from: 49
                    to: 0
                    duration: 700
                    easing.type: Easing.InOutSine
                }
            }
        }
    }
    Label {
        objectName: "percent"
        Layout.preferredWidth: 32
        horizontalAlignment: Text.AlignRight
        text: root.row.percent
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.8)
    }
}
