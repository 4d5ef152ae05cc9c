import QtQuick
import QtQuick.Controls
import Brimlet

// The bounce that just finished: a waveform tile that drags the file out,
// "Bounce gotowy" and its details; the full card has a button that shows
// the file in the file manager, the compact one shows it on a tap.
Row {
    id: card

    required property FreshAudioExport fresh
    property bool compact: false
    // Less where the bar it stands in has less room: the details give way.
    property real maxWidth: compact ? 170 : 240
    // What the card takes with room enough.
    readonly property real fullWidth: Math.min(implicitWidth, compact ? 170 : 240)

    // The width of a text in the details' font; reading the font makes a
    // binding that asks follow it.
    function detailWidth(text: string): real {
        return figureMetrics.font.pointSize > 0 ? figureMetrics.advanceWidth(text) : 0
    }

    width: Math.min(implicitWidth, maxWidth)
    spacing: 6

    Rectangle {
        objectName: "waveform"
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        radius: 5
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"

        Label {
            anchors.centerIn: parent
            text: Symbol.text("waveform")
            font.family: Symbol.fontFamily
            font.pixelSize: 11
            font.bold: true
            color: Accent.color
        }

        Drag.active: drag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction
        Drag.mimeData: ExportFileActions.dragData(card.fresh.url)

        DragHandler {
            id: drag
            target: null
        }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        // The name and the figures each as their labels lay them out, in
        // whole pixels: the line's width alone left the name short of its
        // last pixel, and a short name lost letters to the ellipsis.
        readonly property real detailWanted: {
            const choices = card.fresh.figureChoices
            return Math.ceil(card.detailWidth(card.fresh.fileName))
                    + (choices.length > 0 ? Math.ceil(card.detailWidth(" · " + choices[0])) : 0)
        }
        width: Math.max(0, Math.min(Math.max(ready.implicitWidth, detailWanted),
                                    card.maxWidth - 28 - (card.compact ? 0 : 30)))

        Row {
            id: ready
            spacing: 3
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("checkmark.circle.fill")
                font.family: Symbol.fontFamily
                font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                font.bold: true
                color: Accent.color
            }
            Label {
                text: "Bounce gotowy"
                textFormat: Text.PlainText
                font.pointSize: 9.5 * 72 / 96  // 9.5 device-independent pixels
                font.bold: true
                color: "white"
            }
        }
        // The figures stay whole, in their longest form that leaves the name
        // a few letters; the name gives way in its middle and leaves when
        // even the loudness alone leaves it too little room.
        Item {
            id: detail
            objectName: "detail"
            readonly property var choices: card.fresh.figureChoices
            readonly property real nameWanted:
                Math.min(card.detailWidth(card.fresh.fileName), 40)
            // A name that fits whole beside some of the figures is not cut
            // for the sake of the rest.
            readonly property string shownFigures: {
                const name = Math.ceil(card.detailWidth(card.fresh.fileName))
                for (const wanted of [name, nameWanted])
                    for (let i = 0; i < choices.length; ++i)
                        if (Math.ceil(card.detailWidth(" · " + choices[i])) + wanted <= width)
                            return choices[i]
                return choices.length > 0 ? choices[choices.length - 1] : ""
            }
            // The figures' label lays its text out in whole pixels.
            readonly property real nameRoom:
                width - Math.ceil(card.detailWidth(shownFigures === "" ? "" : " · " + shownFigures))

            width: parent.width
            implicitHeight: detailFigures.implicitHeight

            FontMetrics {
                id: figureMetrics
                font: detailFigures.font
            }
            Label {
                id: detailName
                objectName: "detailName"
                visible: detail.nameRoom >= 24 || detail.shownFigures === ""
                width: Math.max(0, Math.min(implicitWidth, detail.nameRoom))
                text: card.fresh.fileName
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font: detailFigures.font
                color: detailFigures.color
            }
            Label {
                id: detailFigures
                objectName: "detailFigures"
                // Right after what the name shows of itself.
                x: detailName.visible ? detailName.contentWidth : 0
                width: Math.min(implicitWidth, detail.width - x)
                text: detail.shownFigures === "" ? ""
                      : detailName.visible ? " · " + detail.shownFigures : detail.shownFigures
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: 8.5 * 72 / 96  // 8.5 device-independent pixels
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
    }

    NotchButton {
        objectName: "reveal"
        visible: !card.compact
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 20
        // Why the file did not show, where the click was.
        HelpTip {
            text: ExportFileActions.revealFailure !== "" ? ExportFileActions.revealFailure
                                                         : "Pokaż w menedżerze plików"
        }
        onClicked: card.fresh.reveal()
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: height / 2
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12)
                                                    : "white"
                Label {
                    anchors.centerIn: parent
                    text: Symbol.text("folder.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 9
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
        // qmllint enable unqualified
    }

    TapHandler {
        enabled: card.compact
        onTapped: card.fresh.reveal()
    }
    // The compact card has no button: it tells itself why a tap showed nothing.
    HelpTip {
        when: card.compact && ExportFileActions.revealFailure !== ""
        text: ExportFileActions.revealFailure
    }
}
