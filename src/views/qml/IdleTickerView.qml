import QtQuick
import Brimlet

// The idle collapsed notch: a row as high as the notch for the pet, and
// under it one slowly scrolling line with the date or the user's text.
Item {
    id: root

    property NotchState notchState
    property bool showPet: false
    property string modeRaw: "date"
    property string custom: ""

    IdleTicker {
        id: ticker
        notchState: root.notchState
        modeRaw: root.modeRaw
        custom: root.custom
    }

    Column {
        anchors.top: parent.top
        width: parent.width

        // The pet's place; an empty area keeps the line in its place.
        Item {
            objectName: "petRow"
            width: parent.width
            height: ticker.petRowHeight

            CollapsedPetView {
                objectName: "collapsedPet"
                visible: root.showPet
                anchors.fill: parent
                notchState: root.notchState
            }
        }

        Item {
            objectName: "tickerLine"
            width: parent.width
            height: ticker.lineHeight

            SmoothMarquee {
                objectName: "tickerText"
                anchors.verticalCenter: parent.verticalCenter
                x: ticker.sidePadding
                width: parent.width - 2 * ticker.sidePadding
                height: ticker.marqueeHeight
                text: ticker.text
                font.family: NotchThemeSetting.family
                font.pixelSize: ticker.fontPixelSize
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, ticker.textOpacity)
                speed: ticker.speed
                rightward: true
            }
        }
    }
}
