import QtQuick
import Brimlet

// The workstation's commands, one page of eight at a time, two rows of four
// keys.
CompanionPad {
    pad: workstationPad
    pagePrefix: "lppage-"

    LogicPadModel {
        id: workstationPad
    }
}
