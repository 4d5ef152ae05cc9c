pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// The browser tab folded into one row on a screen without a cut-out: the ear
// shortcuts of the site in front, or, while the social site's reactions are
// open, the seven reactions and a key that closes them.
CompanionMiniBar {
    id: root

    commands: reactions.showing ? [] : sides(bar.left, bar.right)
    hint: "Najedź, żeby rozwinąć Internet"
    onPerform: id => bar.perform(id)

    BrowserEarBarModel {
        id: bar
    }

    ReactionRowModel {
        id: reactions
    }

    Repeater {
        model: reactions.showing ? reactions.reactions : []
        ReactionButton {
            required property var modelData
            reaction: modelData
            width: 38
            height: 28
            pixelSize: 18
            tipBounds: root
            onClicked: reactions.react(reaction.id)
        }
    }

    NotchButton {
        objectName: "closeReactions"
        visible: reactions.showing
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        symbol: "xmark"
        pixelSize: 9
        labelColor: Qt.rgba(1, 1, 1, 0.6)
        onClicked: reactions.toggle()
    }
}
