import QtQuick
import QtQuick.Controls
import Brimlet

// One reaction of the social site: its emoji, its name as the tooltip. The
// emoji keeps its own colours: the themed label draws glyph outlines in one
// colour, which colour emoji do not have.
NotchButton {
    id: button

    required property var reaction
    // The item whose width the help stays within (the mini bar's row).
    property Item tipBounds: null

    objectName: "reaction-" + reaction.id

    HelpTip {
        text: button.reaction.title
        bounds: button.tipBounds
    }
    // qmllint disable unqualified
    label: Component {
        Label {
            objectName: "emoji"
            text: button.reaction.emoji
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "emoji"
            font.pixelSize: button.pixelSize
        }
    }
    // qmllint enable unqualified
}
