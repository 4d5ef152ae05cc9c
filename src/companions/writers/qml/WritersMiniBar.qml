import QtQuick
import Brimlet

// The writers tab folded into one row on a screen without a cut-out: the ear
// commands of the kind of document in front, then the live word count for
// text documents or the talk stopwatch for presentations.
CompanionMiniBar {
    id: root

    commands: sides(bar.left, bar.right)
    hint: "Najedź, żeby rozwinąć Biuro"
    onPerform: id => bar.perform(id)

    WritersEarBarModel {
        id: bar
    }

    EarWords {
        visible: bar.trailing === "words"
        bar: bar
        tipBounds: root
    }

    EarTalk {
        objectName: "earTalk"
        visible: bar.trailing === "talk"
        tipBounds: root
    }
}
