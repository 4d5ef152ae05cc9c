import QtQuick
import QtQuick.Controls
import Brimlet

// The musicians tab: the mini bar while the compact presentation is asked
// for, else the command pad, a divider, and the tool bar over the chosen
// tool's panel.
Item {
    id: root

    property NotchState notchState

    readonly property bool mini: notchState !== null && notchState.editorsMini

    Loader {
        objectName: "miniBar"
        active: root.mini
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        sourceComponent: MusiciansMiniBar {}
    }

    Row {
        objectName: "fullTab"
        visible: !root.mini
        anchors.fill: parent
        spacing: 14
        topPadding: 2
        bottomPadding: 2

        MusiciansToolsModel {
            id: tools
        }

        FreshAudioExport {
            id: fresh
        }

        LogicPad {
            objectName: "pad"
            width: 262
            height: root.height - 4
        }

        Rectangle {
            objectName: "divider"
            width: 1
            height: root.height - 4
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        }

        Column {
            id: toolColumn
            width: root.width - x
            height: root.height - 4
            spacing: 8

            Row {
                id: toolBar
                objectName: "toolBar"
                width: toolColumn.width
                spacing: 4

                // Where the chips with their titles leave no room for the
                // bounce's card, they show their symbols alone while it does.
                readonly property real chipsWidth: {
                    let sum = 0
                    for (let i = 0; i < children.length; ++i)
                        if (children[i].fullWidth !== undefined)
                            sum += children[i].fullWidth + spacing
                    return sum
                }
                readonly property bool folded: fresh.present
                                               && chipsWidth + 6 + spacing + exportCard.fullWidth > width

                Repeater {
                    model: tools.tools
                    Rectangle {
                        id: chip
                        required property var modelData
                        readonly property real fullWidth: chipSymbol.implicitWidth + chipContent.spacing
                                                          + chipTitle.implicitWidth + 16
                        objectName: "tool-" + modelData.raw
                        anchors.verticalCenter: parent.verticalCenter
                        width: toolBar.folded ? chipSymbol.implicitWidth + 16 : fullWidth  // qmllint disable unqualified
                        height: 20
                        radius: CompanionStyle.revision >= 0 ? CompanionStyle.pillRadius(100) : 100
                        color: modelData.selected
                               ? Accent.color
                               : (CompanionStyle.revision >= 0
                                  ? CompanionStyle.keyFill(0.288, 0.08) : "white")

                        Row {
                            id: chipContent
                            anchors.centerIn: parent
                            spacing: 4
                            Label {
                                id: chipSymbol
                                anchors.verticalCenter: parent.verticalCenter
                                text: Symbol.text(chip.modelData.symbol)
                                font.family: Symbol.fontFamily
                                font.pixelSize: 9
                                font.bold: true
                                color: chip.modelData.selected ? CompanionStyle.onAccent
                                                               : Qt.rgba(1, 1, 1, 0.8)
                            }
                            Label {
                                id: chipTitle
                                visible: !toolBar.folded  // qmllint disable unqualified
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData.title
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                color: chip.modelData.selected ? CompanionStyle.onAccent
                                                               : Qt.rgba(1, 1, 1, 0.8)
                            }
                        }
                        TapHandler {
                            onTapped: tools.choose(chip.modelData.raw)  // qmllint disable unqualified
                        }
                        HelpTip {
                            text: chip.modelData.title
                            when: toolBar.folded  // qmllint disable unqualified
                            below: true
                        }
                    }
                }
                Item {
                    width: 6
                    height: 1
                }
                AudioExportCard {
                    id: exportCard
                    objectName: "exportCard"
                    visible: fresh.present
                    anchors.verticalCenter: parent.verticalCenter
                    fresh: fresh
                    maxWidth: Math.min(240, toolBar.width - x)
                }
            }

            Loader {
                objectName: "tool"
                width: toolColumn.width
                height: toolColumn.height - y
                sourceComponent: {
                    switch (tools.shown) {
                    case "tempo": return tempoPanel
                    case "key": return keyPanel
                    case "tuner": return tunerPanel
                    case "time": return workTimePanel
                    default: return loudnessPanel
                    }
                }
            }

            // Components here are made by loaders, which cannot make bound components on
            // Qt 6.4, so the tooling cannot see that they may read this view's ids.
            // qmllint disable unqualified
            Component {
                id: loudnessPanel
                LoudnessPanel {
                    tab: "musicians"
                }
            }
            Component {
                id: tempoPanel
                TempoPanel {}
            }
            Component {
                id: keyPanel
                KeyPanel {}
            }
            Component {
                id: tunerPanel
                TunerPanel {}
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
