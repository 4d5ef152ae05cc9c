import QtQuick
import QtQuick.Controls
import Brimlet

// One reaction of the social site: its emoji, its name as the tooltip.
NotchButton {
    required property var reaction

    objectName: "reaction-" + reaction.id
    text: reaction.emoji
    bold: false
    ToolTip.text: reaction.title
    ToolTip.visible: hovered
    ToolTip.delay: 600
}
