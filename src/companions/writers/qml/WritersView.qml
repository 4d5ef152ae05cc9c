import QtQuick
import QtQuick.Controls
import Brimlet

// The writers tab: the office application's command pad, a divider, and the
// tool bar of the kind of document in front over the chosen tool's panel.
// While the compact presentation is asked for on a screen without a cut-out,
// the mini bar stands in its place; beside a cut-out the notch shows the ear
// bar itself and this view is not shown.
Item {
    id: root

    property NotchState notchState

    readonly property bool mini: notchState !== null && notchState.editorsMini

    WritersToolsModel {
        id: tools
    }

    Loader {
        objectName: "miniBar"
        active: root.mini
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        sourceComponent: WritersMiniBar {}
    }

    Row {
        id: fullTab
        objectName: "fullTab"
        visible: !root.mini
        anchors.fill: parent
        spacing: 14
        topPadding: 2
        bottomPadding: 2

        WriterPad {
            objectName: "pad"
            width: 262
            height: fullTab.height - 4
        }

        Rectangle {
            objectName: "divider"
            width: 1
            height: fullTab.height - 4
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        }

        Column {
            id: toolColumn
            width: fullTab.width - x
            height: fullTab.height - 4
            spacing: 8

            Item {
                width: toolColumn.width
                height: 20

                Row {
                    objectName: "toolBar"
                    spacing: 4
                    Repeater {
                        model: tools.tools
                        ChipButton {
                            required property var modelData
                            objectName: "tool-" + modelData.raw
                            symbol: modelData.symbol
                            title: modelData.title
                            selected: modelData.selected
                            fillStrength: 0.288
                            plainStrength: 0.08
                            contentOpacity: 0.8
                            onClicked: tools.choose(modelData.raw)  // qmllint disable unqualified
                        }
                    }
                }

                Row {
                    objectName: "wordBadge"
                    visible: tools.wordBadge !== undefined && tools.wordBadge !== null
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    opacity: 0.85
                    HelpTip {
                        text: qsTr("Słowa w całym dokumencie")
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text("doc.text")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        objectName: "wordBadgeCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.visible ? String(tools.wordBadge) : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tools.wordBadgeUnit
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                }
            }

            Loader {
                objectName: "tool"
                width: toolColumn.width
                height: toolColumn.height - y
                sourceComponent: {
                    switch (tools.shown) {
                    case "session": return sessionPanel
                    case "dictionary": return dictionaryPanel
                    case "ai": return aiPanel
                    case "stats": return sheetStatsPanel
                    case "formulas": return formulasPanel
                    case "percent": return percentPanel
                    case "talk": return talkPanel
                    case "pdf": return pdfToolsPanel
                    case "time": return workTimePanel
                    default: return countPanel
                    }
                }
            }

            // Components here are made by loaders, which cannot make bound components on
            // Qt 6.4, so the tooling cannot see that they may read this view's ids.
            // qmllint disable unqualified
            Component {
                id: countPanel
                CountPanel {}
            }
            Component {
                id: sessionPanel
                SessionPanel {}
            }
            Component {
                id: dictionaryPanel
                DictionaryPanel {}
            }
            Component {
                id: aiPanel
                WriterAIPanel {
                    notchState: root.notchState
                }
            }
            Component {
                id: sheetStatsPanel
                SheetStatsPanel {}
            }
            Component {
                id: formulasPanel
                FormulasPanel {}
            }
            Component {
                id: percentPanel
                PercentPanel {}
            }
            Component {
                id: talkPanel
                TalkPanel {
                    notchState: root.notchState
                }
            }
            Component {
                id: pdfToolsPanel
                PDFToolsPanel {}
            }
            Component {
                id: workTimePanel
                WorkTimePanel {
                    model.timer: tools.workTimer
                }
            }
            // qmllint enable unqualified
        }
    }
}
