import QtQuick
import Brimlet

// The holiday badge that fills the collapsed notch: the holiday's emoji at
// both ends, rocking gently. Plain texts in the emoji face: the badge
// loads no control style.
Item {
    id: root

    property holiday holiday
    property real notchHeight: 32

    HolidayBadge {
        id: badge
        holiday: root.holiday
        notchHeight: root.notchHeight
    }

    Text {
        objectName: "leftSymbol"
        anchors.left: parent.left
        anchors.leftMargin: badge.sideInset
        anchors.verticalCenter: parent.verticalCenter
        text: badge.leftSymbol
        textFormat: Text.PlainText
        font.family: EmojiFont.family
        font.pixelSize: badge.fontPixelSize
        rotation: badge.leftAngle
    }

    Text {
        objectName: "rightSymbol"
        anchors.right: parent.right
        anchors.rightMargin: badge.sideInset
        anchors.verticalCenter: parent.verticalCenter
        text: badge.rightSymbol
        textFormat: Text.PlainText
        font.family: EmojiFont.family
        font.pixelSize: badge.fontPixelSize
        rotation: badge.rightAngle
    }
}
