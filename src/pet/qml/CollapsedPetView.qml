import QtQuick
import QtQuick.Controls
import Brimlet

// The idle collapsed notch's pet row: the mood badge at the leading edge and
// the animated pet at the trailing edge; the mood in words as its tooltip.
// A click on the pet opens its menu.
Item {
    id: root

    property NotchState notchState
    // How far the pet has sunk below its place, in pet heights / 1.3.
    property real sink: pet.drop

    CollapsedPet {
        id: pet
        notchState: root.notchState
        shown: root.visible
        onDropChanged: {
            sinkAnimation.stop()
            if (pet.dropDurationMs <= 0) {
                root.sink = pet.drop
                return
            }
            sinkAnimation.to = pet.drop
            sinkAnimation.duration = pet.dropDurationMs
            sinkAnimation.easing = pet.dropEasing
            sinkAnimation.start()
        }
    }

    NumberAnimation {
        id: sinkAnimation
        target: root
        property: "sink"
    }

    Item {
        objectName: "badge"
        x: pet.padding
        anchors.verticalCenter: parent.verticalCenter
        width: pet.unit
        height: pet.unit

        Label {
            objectName: "badgeSymbol"
            visible: pet.badgeSymbol !== ""
            anchors.centerIn: parent
            text: pet.badgeSymbol !== "" ? Symbol.text(pet.badgeSymbol) : ""
            font.family: Symbol.fontFamily
            font.pixelSize: pet.badgeFontSize
            font.weight: pet.badgeWeight
            color: pet.badgeColor
        }
        Label {
            objectName: "badgeText"
            visible: pet.badgeSymbol === ""
            anchors.centerIn: parent
            text: pet.badgeText
            textFormat: Text.PlainText
            font.family: EmojiFont.family
            font.pixelSize: pet.badgeFontSize
            font.weight: pet.badgeWeight
            color: pet.badgeColor
        }
    }

    Item {
        objectName: "petFrame"
        anchors.right: parent.right
        anchors.rightMargin: pet.padding
        anchors.verticalCenter: parent.verticalCenter
        width: pet.unit
        height: pet.unit

        PetView {
            id: view
            objectName: "pet"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: pet.unit * root.sink * 1.3
            width: pet.unit * (1 + 2 * view.reach)
            height: width
            kind: pet.kind
            mood: pet.mood
        }

        // The click is the pet's alone: the notch around it, which opens
        // on a tap of its own, does not see it.
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: pet.openMenu()
        }
    }

    // Not beside the pet's menu, which the pointer is over while it shows.
    HelpTip {
        objectName: "caption"
        text: pet.caption
        when: !pet.menuOpen
    }
}
