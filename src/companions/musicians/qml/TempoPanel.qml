import QtQuick
import QtQuick.Controls
import Brimlet

// The tempo: typed, tapped, nudged or fetched from the workstation and sent
// back to it, with the delay times of six note values, straight, dotted and
// as triplets; a click on a time copies it.
Row {
    id: root

    spacing: 12

    TempoPanelModel {
        id: tempo
    }

    // The workstation's buttons show their symbols alone where their titles
    // would leave the delay table too little room for its longest time.
    readonly property string longestDelay: {
        let longest = ""
        for (const row of tempo.delays)
            for (const time of [row.straight, row.dotted, row.triplet])
                if (time.length > longest.length) longest = time
        return longest
    }
    readonly property real titledColumnWidth: Math.min(190, Math.max(
        tap.width, bpmRow.implicitWidth,
        minus.width + plus.width + fetch.titledWidth + send.titledWidth + 3 * pills.spacing))
    readonly property real delayRoomTitled: width - titledColumnWidth - divider.width - 2 * spacing
    readonly property bool pillsFolded: tempo.workstationTempo && width > 0
                                        && delayRoomTitled < 40 + 3 * (delayMetrics.advanceWidth + 6)

    TextMetrics {
        id: delayMetrics
        text: root.longestDelay
        font.pointSize: 10.5 * 72 / 96  // as the table's times
        font.weight: Font.DemiBold
    }

    Component.onCompleted: tempo.appear()
    onVisibleChanged: if (visible) tempo.appear()

    component Pill: NotchButton {
        id: pill
        property string glyph
        property string title
        readonly property real titledWidth: title ? titleMetrics.advanceWidth + 9 + 3 + 12 : 24
        // Its symbol alone, its title a help text.
        property bool folded: false
        readonly property bool titled: title !== "" && !folded
        height: 20
        width: titled ? titledWidth : 24
        TextMetrics {
            id: titleMetrics
            text: pill.title
            font.pixelSize: 9
            font.bold: true
        }
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
                Row {
                    anchors.centerIn: parent
                    spacing: 3
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text(pill.glyph)
                        font.family: Symbol.fontFamily
                        font.pixelSize: pill.titled ? 8.5 : 9
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                    Label {
                        visible: pill.titled
                        anchors.verticalCenter: parent.verticalCenter
                        text: pill.title
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    // At most 190 wide; narrower while the workstation's buttons are away,
    // leaving the delay table the room its times need.
    Column {
        width: Math.min(190, implicitWidth)
        spacing: 6

        Row {
            id: bpmRow
            spacing: 4
            TextInput {
                objectName: "bpmField"
                width: 74
                text: tempo.bpmText
                font.pixelSize: 24
                font.bold: true
                color: "white"
                selectByMouse: true
                onTextEdited: tempo.bpmText = text
                onAccepted: tempo.bpmText = text
            }
            Label {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 4
                text: "BPM"
                font.pixelSize: 10
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }

        NotchButton {
            id: tap
            objectName: "tap"
            width: 120
            height: 34
            HelpTip {
                text: "Kliknij kilka razy w rytm utworu"
            }
            onPressed: tempo.tap()
            // qmllint disable unqualified
            label: Component {
                Rectangle {
                    radius: 9
                    color: Accent.color
                    Row {
                        anchors.centerIn: parent
                        spacing: 5
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Symbol.text("hand.tap.fill")
                            font.family: Symbol.fontFamily
                            font.pixelSize: 11
                            font.bold: true
                            color: CompanionStyle.onAccent
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Stukaj w rytm"
                            textFormat: Text.PlainText
                            font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                            font.bold: true
                            color: CompanionStyle.onAccent
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }

        Row {
            id: pills
            spacing: 4
            Pill {
                id: minus
                objectName: "minus"
                glyph: "minus"
                onClicked: tempo.nudge(-1)
            }
            Pill {
                id: plus
                objectName: "plus"
                glyph: "plus"
                onClicked: tempo.nudge(1)
            }
            Pill {
                id: fetch
                objectName: "fetch"
                folded: root.pillsFolded
                visible: tempo.workstationTempo
                glyph: "arrow.down.circle"
                title: "Pobierz"
                HelpTip {
                    text: tempo.fetchHint
                }
                onClicked: tempo.fetch()
            }
            Pill {
                id: send
                objectName: "send"
                folded: root.pillsFolded
                visible: tempo.workstationTempo
                glyph: tempo.sentOK === true ? "checkmark.circle.fill" : "arrow.up.circle"
                title: "Ustaw"
                HelpTip {
                    text: tempo.sendHint
                }
                onClicked: tempo.send()
            }
            Label {
                objectName: "beatFrequency"
                visible: !tempo.workstationTempo
                anchors.verticalCenter: parent.verticalCenter
                text: tempo.frequencyText
                textFormat: Text.PlainText
                font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
    }

    Rectangle {
        id: divider
        width: 1
        height: root.height
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
    }

    Column {
        id: delayTable
        objectName: "delays"
        // Cells of 64 points where there is room; short of it, the note
        // names, never longer than "1/32", give their room to the times.
        readonly property real nameWidth: Math.min(64, (root.width - x) / 4, 40)
        readonly property real cellWidth: Math.min(64, (root.width - x - nameWidth) / 3)
        // Three points between the rows, less where the face's lines leave
        // the panel less: a desktop's face may have taller lines than the
        // table's room was first measured with.
        readonly property real rowHeight: delayRows.count > 0 && delayRows.itemAt(0)
                                          ? delayRows.itemAt(0).height : 0
        spacing: delayRows.count === 0 ? 3
                 : Math.max(0, Math.min(3, (root.height - headerRow.height
                                            - delayRows.count * rowHeight) / delayRows.count))

        Row {
            id: headerRow
            Repeater {
                model: ["", "Zwykła", "Z kropką", "Triola"]
                Label {
                    required property string modelData
                    required property int index
                    // qmllint disable unqualified
                    width: index === 0 ? delayTable.nameWidth : delayTable.cellWidth
                    // qmllint enable unqualified
                    text: modelData
                    textFormat: Text.PlainText
                    font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
            }
        }
        Repeater {
            id: delayRows
            model: tempo.delays
            Row {
                id: delayRow
                required property var modelData
                objectName: "delay-" + modelData.name
                Label {
                    width: delayTable.nameWidth  // qmllint disable unqualified
                    text: delayRow.modelData.name
                    textFormat: Text.PlainText
                    font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                    font.weight: Font.Black
                    color: Accent.color
                }
                Repeater {
                    model: [delayRow.modelData.straight, delayRow.modelData.dotted,
                            delayRow.modelData.triplet]
                    Label {
                        required property string modelData
                        width: delayTable.cellWidth  // qmllint disable unqualified
                        text: modelData
                        textFormat: Text.PlainText
                        font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                        font.weight: Font.DemiBold
                        color: "white"
                        TapHandler {
                            onTapped: tempo.copy(parent.text)  // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
