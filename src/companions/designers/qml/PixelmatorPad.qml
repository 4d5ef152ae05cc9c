import QtQuick
import Brimlet

// The image editor's commands, one page of eight at a time, two rows of four
// keys.
CompanionPad {
    pad: imageEditorPad
    pagePrefix: "pxpage-"

    DesignersPadModel {
        id: imageEditorPad
    }
}
