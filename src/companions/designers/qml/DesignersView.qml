import QtQuick
import QtQuick.Controls
import Brimlet

// The designers tab: the mini bar while the compact presentation is asked
// for, else the command pad, a divider, and the tool bar over the chosen
// tool's panel.
Item {
    id: root

    property NotchState notchState

    DesignersViewModel {
        id: designers
        notchState: root.notchState
    }

    Loader {
        objectName: "presentation"
        anchors.fill: parent
        sourceComponent: designers.mini ? miniBar : fullTab
    }

    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    Component {
        id: miniBar
        Item {
            DesignersMiniBar {
                objectName: "miniBar"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                model: designers
            }
        }
    }

    Component {
        id: fullTab
        Row {
            id: full
            spacing: 14
            topPadding: 2
            bottomPadding: 2

            PixelmatorPad {
                objectName: "pad"
                width: 262
                height: full.height - 4
            }

            Rectangle {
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
                    width: toolColumn.width
                    height: 20
                    spacing: 4
                    Component.onCompleted: designers.refreshDocument()

                    // Where the chips with their titles leave the export's
                    // card no room for its picture and its whole message,
                    // they show their symbols alone while it does.
                    readonly property real chipsWidth: {
                        let sum = 0
                        for (let i = 0; i < children.length; ++i)
                            if (children[i].fullWidth !== undefined)
                                sum += children[i].fullWidth + spacing
                        return sum
                    }
                    readonly property bool folded: designers.hasFreshExport
                                                   && chipsWidth + 6 + exportCard.wholeWidth > width

                    Repeater {
                        model: designers.tools
                        DesignerChip {
                            required property var modelData
                            folded: toolBar.folded
                            objectName: "tool-" + modelData.raw
                            symbol: modelData.symbol
                            title: modelData.title
                            selected: modelData.selected
                            onClicked: designers.choose(modelData.raw)
                        }
                    }

                    Item {
                        id: trailing
                        height: parent.height
                        width: Math.max(0, toolColumn.width - x)

                        FreshImageExportCard {
                            id: exportCard
                            objectName: "toolBarExport"
                            visible: designers.hasFreshExport
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, Math.max(0, trailing.width - 6))
                            model: designers
                        }

                        // The front document: its name, then its size, resolution
                        // and profile. Where the one line has no room beside the
                        // chips, the size line stands below the name, as the
                        // export card's lines do; the name gives way in its
                        // middle, the size line at its tail.
                        Item {
                            id: documentLabel
                            objectName: "documentLabel"
                            readonly property real room: Math.max(0, trailing.width - 6)
                            readonly property real textRoom:
                                Math.max(0, room - documentSymbol.implicitWidth - 4)
                            readonly property bool stacked: documentName.implicitWidth + 4
                                                            + documentDetail.implicitWidth > textRoom

                            visible: !designers.hasFreshExport && designers.hasDocument
                            anchors.right: parent.right
                            height: parent.height
                            implicitWidth: documentSymbol.implicitWidth + 4 + (stacked
                                ? Math.max(documentName.implicitWidth, documentDetail.implicitWidth)
                                : documentName.implicitWidth + 4 + documentDetail.implicitWidth)
                            width: Math.min(implicitWidth, room)
                            opacity: 0.85
                            HelpTip {
                                text: designers.documentHelp
                            }
                            Label {
                                id: documentSymbol
                                anchors.verticalCenter: parent.verticalCenter
                                text: Symbol.text("photo")
                                font.family: Symbol.fontFamily
                                font.pixelSize: 9
                                font.bold: true
                                color: "white"
                            }
                            Label {
                                id: documentName
                                objectName: "documentName"
                                x: documentSymbol.implicitWidth + 4
                                // Stacked lines taller than the bar stand from its
                                // top down into the room above the tool.
                                y: documentLabel.stacked
                                   ? Math.max(0, (parent.height - height - documentDetail.height) / 2)
                                   : (parent.height - height) / 2
                                width: Math.min(implicitWidth, documentLabel.textRoom)
                                text: designers.documentName
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font.pixelSize: 10
                                font.bold: true
                                color: "white"
                            }
                            Label {
                                id: documentDetail
                                objectName: "documentDetail"
                                x: documentLabel.stacked ? documentName.x
                                                         : documentName.x + documentName.width + 4
                                y: documentLabel.stacked ? documentName.y + documentName.height
                                                         : (parent.height - height) / 2
                                width: Math.max(0, Math.min(implicitWidth,
                                                            documentLabel.width - x))
                                text: designers.documentDetail
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 9
                                font.weight: Font.DemiBold
                                color: Qt.rgba(1, 1, 1, 0.5)
                            }
                        }
                    }
                }

                Loader {
                    objectName: "tool"
                    width: toolColumn.width
                    height: toolColumn.height - y
                    sourceComponent: {
                        switch (designers.shownTool) {
                        case "sizes": return sizesPanel
                        case "units": return unitsPanel
                        case "time": return workTimePanel
                        default: return colorsPanel
                        }
                    }
                }
            }
        }
    }
    Component {
        id: colorsPanel
        ColorsPanel {}
    }
    Component {
        id: sizesPanel
        SizesPanel {}
    }
    Component {
        id: unitsPanel
        UnitsPanel {}
    }
    Component {
        id: workTimePanel
        WorkTimePanel {
            Component.onCompleted: designers.showWorkTime(model)
        }
    }
    // qmllint enable unqualified
}
