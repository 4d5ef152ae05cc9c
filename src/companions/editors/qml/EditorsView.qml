import QtQuick
import QtQuick.Controls
import Brimlet

// The editors tab: the editor's command pad, a divider, and the tool bar
// over the chosen tool's panel; folded into the mini bar while the notch
// is held open for the editor and the pointer is away.
Item {
    id: root

    property NotchState notchState
    readonly property bool mini: notchState !== null && notchState.editorsMini

    Loader {
        objectName: "miniBar"
        active: root.mini
        anchors.fill: parent
        sourceComponent: EditorsMiniBar {}
    }

    Row {
        id: full
        objectName: "full"
        visible: !root.mini
        anchors.fill: parent
        spacing: 14
        topPadding: 2
        bottomPadding: 2

        EditorsToolsModel {
            id: tools
        }

        FinalCutPad {
            objectName: "pad"
            width: 262
            height: full.height - 4
        }

        Rectangle {
            objectName: "divider"
            width: 1
            height: full.height - 4
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        }

        Column {
            id: toolColumn
            width: full.width - x
            height: full.height - 4
            spacing: 8

            Row {
                id: toolBar
                objectName: "toolBar"
                spacing: 4

                // Each chip keeps 8 of margin on either side; where a wide
                // font's titles would take the chips past the column, the
                // margins narrow, down to 4, and the chips stay inside it.
                readonly property real margin: {
                    let titles = 0;
                    let count = 0;
                    for (let i = 0; i < children.length; ++i) {
                        if (children[i].contentWidth === undefined) continue;
                        titles += children[i].contentWidth;
                        ++count;
                    }
                    if (count === 0) return 8;
                    const room = toolColumn.width - titles - spacing * (count - 1);
                    return Math.max(4, Math.min(8, Math.floor(room / count) / 2));
                }

                Repeater {
                    model: tools.tools
                    Rectangle {
                        id: chip
                        required property var modelData
                        readonly property real contentWidth: chipContent.implicitWidth
                        objectName: "tool-" + modelData.raw
                        width: contentWidth + 2 * toolBar.margin  // qmllint disable unqualified
                        height: 20
                        radius: CompanionStyle.revision >= 0 ? CompanionStyle.pillRadius(100) : 100
                        color: modelData.selected
                               ? Accent.color
                               : (CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.288, 0.08)
                                                               : "white")

                        Row {
                            id: chipContent
                            anchors.centerIn: parent
                            spacing: 4
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Symbol.text(chip.modelData.symbol)
                                font.family: Symbol.fontFamily
                                font.pixelSize: 9
                                font.bold: true
                                color: chip.modelData.selected ? CompanionStyle.onAccent
                                                               : Qt.rgba(1, 1, 1, 0.8)
                            }
                            Label {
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
                    }
                }
            }

            Loader {
                objectName: "tool"
                width: toolColumn.width
                height: toolColumn.height - y
                sourceComponent: {
                    switch (tools.shown) {
                    case "exports": return exportsPanel
                    case "time": return workTimePanel
                    case "timecode": return timecodePanel
                    case "drives": return mediaDrivesPanel
                    case "frame": return framePanel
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
                    tab: "editors"
                }
            }
            Component {
                id: exportsPanel
                ExportsPanel {}
            }
            Component {
                id: workTimePanel
                WorkTimePanel {}
            }
            Component {
                id: timecodePanel
                TimecodePanel {}
            }
            Component {
                id: mediaDrivesPanel
                MediaDrivesPanel {}
            }
            Component {
                id: framePanel
                FramePanel {}
            }
            // qmllint enable unqualified
        }
    }
}
