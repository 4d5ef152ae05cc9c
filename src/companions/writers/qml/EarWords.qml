import QtQuick
import QtQuick.Controls
import Brimlet

// The live word count at the ear: the selection's in the accent colour, the
// whole document's in white, a dimmed dash while neither is known.
Label {
    id: root

    required property WritersEarBarModel bar
    // The item whose width the help stays within (the mini bar's row).
    property Item tipBounds: null

    objectName: "earWords"
    text: bar.wordsText
    textFormat: Text.PlainText
    font.pixelSize: 11
    font.bold: true
    color: bar.wordsSource === "selection" ? Accent.color
           : bar.wordsSource === "document" ? "white" : Qt.rgba(1, 1, 1, 0.5)

    HelpTip {
        text: root.bar.wordsTip
        bounds: root.tipBounds
    }
}
