pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// Twelve spreadsheet formulas; a click copies one.
Column {
    id: root

    spacing: 5

    FormulasPanelModel {
        id: formulas
    }

    Item {
        width: root.width
        height: caption.implicitHeight
        GreyCaption {
            id: caption
            text: qsTr("Kliknij formułę – trafi do schowka, wklej ją w komórkę")
        }
        Label {
            objectName: "copied"
            anchors.right: parent.right
            width: Math.max(0, parent.width - caption.implicitWidth - 8)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            text: formulas.copied
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.bold: true
            font.family: "monospace"
            color: Accent.color
        }
    }

    Grid {
        id: grid
        columns: 4
        columnSpacing: 5
        rowSpacing: 5

        Repeater {
            model: formulas.formulas
            Rectangle {
                id: tile
                required property var modelData
                objectName: "formula-" + modelData.name
                width: Math.max(10, (root.width - 15) / 4)
                height: 30
                radius: 8
                color: formulas.copied === tile.modelData.formula ? Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.3)
                                                             : Qt.rgba(1, 1, 1, 0.08)
                HelpTip {
                    text: tile.modelData.formula
                }
                TapHandler {
                    onTapped: formulas.copyFormula(tile.modelData.formula)
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 7
                    width: parent.width - 14
                    spacing: 1
                    Label {
                        text: tile.modelData.name
                        textFormat: Text.PlainText
                        font.pointSize: 10.5 * 72 / 96
                        font.weight: Font.Black
                        font.family: "monospace"
                        color: "white"
                    }
                    Label {
                        objectName: "formulaTitle"
                        width: parent.width
                        elide: Text.ElideRight
                        text: tile.modelData.title
                        textFormat: Text.PlainText
                        font.pointSize: 8.5 * 72 / 96
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                }
            }
        }
    }
}
