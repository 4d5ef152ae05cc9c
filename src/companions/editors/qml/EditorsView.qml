import QtQuick
import Brimlet

// The editors tab: the editor's command pad beside its work time.
Row {
    id: root

    spacing: 16

    FinalCutPad {
        objectName: "pad"
        width: Math.round(root.width * 0.55)
        height: root.height
    }
    WorkTimePanel {
        objectName: "workTime"
        width: root.width - x
        height: root.height
    }
}
