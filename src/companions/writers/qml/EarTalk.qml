import QtQuick
import QtQuick.Controls
import Brimlet

// The talk's time left at the ear; a click starts or pauses the stopwatch.
Label {
    id: root

    // The item whose width the help stays within (the mini bar's row).
    property Item tipBounds: null

    TalkTimeModel {
        id: talk
        active: root.visible
    }

    text: talk.remainingText
    textFormat: Text.PlainText
    font.pixelSize: 11
    font.bold: true
    color: talk.tone === "over" ? "#FF3B30"
           : talk.tone === "ending" ? "#FF9500"
           : talk.tone === "running" ? "white" : Qt.rgba(1, 1, 1, 0.5)

    HelpTip {
        text: qsTr("Stoper wystąpienia – kliknij, żeby uruchomić lub zatrzymać")
        bounds: root.tipBounds
    }
    TapHandler {
        onTapped: talk.toggle()
    }
}
