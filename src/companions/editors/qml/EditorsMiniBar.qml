import QtQuick
import Brimlet

// The editors tab folded into one row on a screen without a cut-out: play,
// blade, cut, marker and undo, the short-term loudness, and a hint that
// hovering brings the whole tab back.
CompanionMiniBar {
    // The ear bar's two sides in one row: play, blade, cut, then marker and undo.
    commands: sides(bar.left, bar.right)
    hint: "Najedź, żeby rozwinąć Montażystów"
    onPerform: id => bar.perform(id)

    EditorsEarBarModel {
        id: bar
    }

    MiniLoudness {
        value: bar.lufsText
        valueColor: bar.lufsColor
    }
}
