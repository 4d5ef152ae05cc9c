import QtQuick
import QtQuick.Controls
import Brimlet

// The holiday badge that fills the collapsed notch: the holiday's emoji at
// both ends, rocking gently.
Item {
    id: root

    property holiday holiday
    property real notchHeight: 32

    HolidayBadge {
        id: badge
        holiday: root.holiday
        notchHeight: root.notchHeight
    }

    Label {
        objectName: "leftSymbol"
        anchors.left: parent.left
        anchors.leftMargin: badge.sideInset
        anchors.verticalCenter: parent.verticalCenter
        text: badge.leftSymbol
        textFormat: Text.PlainText
        font.pixelSize: badge.fontPixelSize
        rotation: badge.leftAngle
    }

    Label {
        objectName: "rightSymbol"
        anchors.right: parent.right
        anchors.rightMargin: badge.sideInset
        anchors.verticalCenter: parent.verticalCenter
        text: badge.rightSymbol
        textFormat: Text.PlainText
        font.pixelSize: badge.fontPixelSize
        rotation: badge.rightAngle
    }
}
