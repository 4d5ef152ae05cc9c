import QtQuick
import Brimlet

// The office application's commands for the kind of document in front, one
// group a page, two rows of four keys.
CompanionPad {
    pad: writerPad
    appName: writerPad.appName
    pagePrefix: "wrpage-"

    WriterPadModel {
        id: writerPad
    }
}
