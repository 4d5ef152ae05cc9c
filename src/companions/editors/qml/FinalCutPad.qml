import QtQuick
import Brimlet

// The editor's commands, one page of eight at a time, two rows of four keys;
// a line in place of the keys while no editor is installed.
CompanionPad {
    pad: editorPad
    pagePrefix: "page-"
    absentText: editorPad.installed ? "" : editorPad.notInstalledText

    FinalCutPadModel {
        id: editorPad
    }
}
