import QtQuick
import QtQuick.Controls
import Brimlet

// The count tool: the counts the office application shows, the statistics
// of the last counted text, and its length against four character limits.
Row {
    id: root

    spacing: 14

    CountPanelModel {
        id: count
    }

    Column {
        id: counts
        objectName: "counts"
        // What the limits column leaves.
        width: Math.max(0, root.width - limits.width - 2 * root.spacing - 1)
        spacing: 3

        Label {
            objectName: "title"
            text: count.title
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Label {
            objectName: "hint"
            width: Math.min(implicitWidth, counts.width)
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            visible: !count.hasStats
            text: qsTr("Zaznacz tekst w edytorze albo policz schowek")
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.55)
        }
        Label {
            objectName: "selectionLine"
            width: Math.min(implicitWidth, counts.width)
            elide: Text.ElideRight
            visible: !count.hasStats && text !== ""
            text: count.selectionLine
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.bold: true
            color: Accent.color
        }
        Label {
            objectName: "documentLine"
            width: Math.min(implicitWidth, counts.width)
            elide: Text.ElideRight
            visible: !count.hasStats && text !== ""
            text: count.documentLine
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.bold: true
            color: "white"
        }
        Row {
            visible: count.hasStats
            spacing: 4
            Label {
                id: bigWords
                objectName: "words"
                text: String(count.words)
                textFormat: Text.PlainText
                font.pixelSize: 28
                font.bold: true
                color: "white"
            }
            Label {
                anchors.baseline: bigWords.baseline
                text: qsTr("słów")
                font.pixelSize: 10
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
        Row {
            objectName: "cells"
            visible: count.hasStats
            spacing: 10
            Repeater {
                model: count.cells
                Column {
                    id: cell
                    required property var modelData
                    Label {
                        text: cell.modelData.caption
                        textFormat: Text.PlainText
                        font.pointSize: 8.5 * 72 / 96
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.45)
                    }
                    Label {
                        text: String(cell.modelData.value)
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.bold: true
                        color: "white"
                    }
                }
            }
        }
        Label {
            objectName: "readingTime"
            width: Math.min(implicitWidth, counts.width)
            elide: Text.ElideRight
            visible: count.hasStats
            text: count.readingTime
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        ChipRow {
            objectName: "buttons"
            spacing: 6
            topPadding: 3
            room: counts.width
            ChipButton {
                objectName: "countSelection"
                symbol: "text.cursor"
                title: qsTr("Policz zaznaczenie")
                onClicked: count.countSelection()
            }
            ChipButton {
                objectName: "countClipboard"
                symbol: "doc.on.clipboard"
                title: qsTr("Policz schowek")
                onClicked: count.countClipboard()
            }
            ChipButton {
                objectName: "refresh"
                symbol: "arrow.clockwise"
                title: qsTr("Odśwież")
                onClicked: count.refresh()
            }
        }
    }

    Rectangle {
        width: 1
        height: root.height
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
    }

    Column {
        id: limits
        objectName: "limits"
        width: 190
        spacing: 5

        Label {
            text: qsTr("Limity znaków")
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        Repeater {
            model: count.limits
            Row {
                id: limitRow
                required property var modelData
                objectName: "limit-" + modelData.name
                spacing: 6
                Label {
                    width: 62
                    anchors.verticalCenter: parent.verticalCenter
                    text: limitRow.modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.bold: true
                    color: "white"
                }
                Rectangle {
                    id: track
                    anchors.verticalCenter: parent.verticalCenter
                    width: 190 - 62 - 66 - 12
                    height: 5
                    radius: 2.5
                    color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
                    Rectangle {
                        objectName: "bar"
                        width: track.width * limitRow.modelData.fraction
                        height: parent.height
                        radius: 2.5
                        color: limitRow.modelData.over ? "red" : Accent.color
                    }
                }
                Label {
                    objectName: "count"
                    width: 66
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    text: limitRow.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: limitRow.modelData.over ? "red" : Qt.rgba(1, 1, 1, 0.6)
                }
            }
        }
    }
}
