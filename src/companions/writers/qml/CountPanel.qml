import QtQuick
import QtQuick.Controls
import Brimlet

// The count tool: the counts the office application shows, the statistics
// of the last counted text with its reading time, and its length against four
// character limits; under both, the buttons that count, whole on one line
// across the panel.
Column {
    id: root

    spacing: 6

    CountPanelModel {
        id: count
    }

    Row {
        id: columns
        width: root.width
        spacing: 14

        Column {
            id: counts
            objectName: "counts"
            // What the limits column leaves.
            width: Math.max(0, root.width - limits.width - 2 * columns.spacing - 1)
            spacing: 3

            // With the statistics, the reading time beside the title: a
            // line below them would leave the buttons no room where the
            // desktop's face has tall lines.
            Row {
                id: titleRow
                spacing: 8
                Label {
                    objectName: "title"
                    text: count.title
                    textFormat: Text.PlainText
                    font.pointSize: 9.5 * 72 / 96
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                Label {
                    objectName: "readingTime"
                    visible: count.hasStats
                    text: count.readingTime
                    textFormat: Text.PlainText
                    font.pointSize: 9.5 * 72 / 96
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }
            Label {
                objectName: "hint"
                // A wrapped text's natural width follows its width: the
                // column's, not the smaller of both, which loops.
                width: counts.width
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
                id: selectionLine
                objectName: "selectionLine"
                width: Math.min(Math.ceil(implicitWidth), counts.width)
                elide: Text.ElideRight
                visible: !count.hasStats && text !== ""
                text: count.selectionLine
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.bold: true
                color: Accent.color
            }
            Label {
                id: documentLine
                objectName: "documentLine"
                width: Math.min(Math.ceil(implicitWidth), counts.width)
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
                    text: count.wordsUnit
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
        }

        Rectangle {
            width: 1
            height: Math.max(counts.height, limits.height)
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        }

        Column {
            id: limits
            objectName: "limits"
            // 190 wide, less where the counts column needs the room for a
            // count line or the title with the reading time whole; the bars
            // give it.
            width: Math.max(160, Math.min(190, root.width - 2 * columns.spacing - 1
                                          - Math.max(selectionLine.implicitWidth,
                                                     documentLine.implicitWidth,
                                                     titleRow.implicitWidth) - 1))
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
                        width: limits.width - 62 - 66 - 12  // qmllint disable unqualified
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

    ChipRow {
        objectName: "buttons"
        spacing: 6
        room: root.width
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
