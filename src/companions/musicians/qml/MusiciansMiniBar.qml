import QtQuick
import Brimlet

// The musicians' mini bar: five quick commands, then the bounce that just
// finished or the live loudness, and a hint that hovering opens the tab.
CompanionMiniBar {
    id: miniBar

    commands: bar.mini
    hint: "Najedź, żeby rozwinąć Muzyków"
    onPerform: id => bar.perform(id)

    MusiciansBarsModel {
        id: bar
    }

    FreshAudioExport {
        id: fresh
    }

    AudioExportCard {
        objectName: "compactCard"
        visible: fresh.present
        fresh: fresh
        compact: true
        maxWidth: Math.min(170, miniBar.readoutRoom)
    }

    MiniLoudness {
        visible: !fresh.present
        value: bar.valueText
        valueColor: bar.valueColor
    }
}
