pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The units tool: a length in one unit shown in the others at a resolution,
// and the proportions of a width and height with the height of a new width.
Row {
    id: root

    spacing: 12

    UnitsPanelModel {
        id: units
    }

    component Field: TextField {
        height: 22
        leftPadding: 6
        rightPadding: 6
        topPadding: 0
        bottomPadding: 0
        font.family: "monospace"
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: "white"
        selectByMouse: true
        background: Rectangle {
            radius: 6
            color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
        }
    }

    Column {
        spacing: 6

        Row {
            spacing: 4
            Field {
                objectName: "value"
                width: 64
                text: units.value
                onTextEdited: units.value = text
            }
            Repeater {
                model: units.units
                DesignerChip {
                    required property var modelData
                    objectName: "unit-" + modelData.label + "-" + modelData.selected
                    anchors.verticalCenter: parent.verticalCenter
                    title: modelData.label
                    selected: modelData.selected
                    fontSize: 9.5
                    margin: 7
                    onClicked: units.chooseUnit(modelData.label)
                }
            }
        }
        Row {
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "ppi"
                font.pixelSize: 10
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            Repeater {
                model: units.resolutions
                DesignerChip {
                    required property var modelData
                    objectName: "unit-" + modelData.label + "-" + modelData.selected
                    title: modelData.label
                    selected: modelData.selected
                    fontSize: 9.5
                    margin: 7
                    onClicked: units.chooseResolution(Number(modelData.label))
                }
            }
        }
        Row {
            spacing: 10
            Repeater {
                model: units.results
                Column {
                    id: result
                    required property var modelData
                    objectName: "result-" + modelData.unit
                    Label {
                        text: result.modelData.value
                        font.pixelSize: 13
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        text: result.modelData.unit
                        font.pixelSize: 9
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.45)
                    }
                }
            }
        }
    }

    Rectangle {
        width: 1
        height: root.height
        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
    }

    Column {
        id: proportions
        // As wide as the panel leaves, at most 190.
        width: Math.max(0, Math.min(190, root.width - x))
        spacing: 6
        Label {
            text: "Proporcje"
            font.pixelSize: 10
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.5)
        }
        // Where the row cannot hold the proportion beside the fields, it
        // stands below them.
        Flow {
            id: ratioRow
            width: proportions.width
            spacing: 4
            readonly property bool split: ratioW.width + times.implicitWidth + ratioH.width
                                          + proportion.implicitWidth + 3 * spacing > width
            Field {
                id: ratioW
                objectName: "ratioW"
                width: 50
                text: units.ratioW
                onTextEdited: units.ratioW = text
            }
            Label {
                id: times
                height: ratioW.height
                verticalAlignment: Text.AlignVCenter
                text: "×"
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            Field {
                id: ratioH
                objectName: "ratioH"
                width: 50
                text: units.ratioH
                onTextEdited: units.ratioH = text
            }
            Label {
                id: proportion
                objectName: "proportion"
                height: ratioRow.split ? implicitHeight : ratioW.height
                verticalAlignment: Text.AlignVCenter
                text: "= " + units.ratioText
                font.pixelSize: 12
                font.bold: true
                color: Accent.color
            }
        }
        // Where the row cannot hold the label whole beside the field, the
        // label stands above the field and the height.
        Flow {
            id: newRow
            width: proportions.width
            spacing: 4
            readonly property bool split: newLabel.implicitWidth + newWidth.width
                                          + newHeight.implicitWidth + 2 * spacing > width
            Label {
                id: newLabel
                objectName: "newLabel"
                width: newRow.split ? newRow.width : implicitWidth
                height: newRow.split ? implicitHeight : newWidth.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: "Nowa szerokość"
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.6)
            }
            Field {
                id: newWidth
                objectName: "newW"
                width: 50
                text: units.newW
                onTextEdited: units.newW = text
            }
            Label {
                id: newHeight
                objectName: "newHeight"
                height: newWidth.height
                verticalAlignment: Text.AlignVCenter
                text: "→ " + units.newHeightText
                font.pixelSize: 12
                font.bold: true
                color: "white"
            }
        }
    }
}
