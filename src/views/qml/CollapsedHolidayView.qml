import QtQuick
import Brimlet

// The holiday badge that fills the collapsed notch: the holiday's emoji at
// both ends, rocking gently. Plain texts in the emoji face: the badge
// loads no control style. Under the software renderer each is drawn once
// into a layer of its own that rocks as a picture: that renderer decodes and
// scales a colour emoji glyph again at every new angle, every frame.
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
        layer.enabled: !GraphicsEffects.available
        layer.smooth: true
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
        layer.enabled: !GraphicsEffects.available
        layer.smooth: true
    }
}
