import QtQuick
import QtQuick.Controls
import Brimlet

// VAT of an amount at one of the Polish rates, and the change in percent
// from one value to another; a click on a VAT result copies it.
Row {
    id: root

    spacing: 14

    PercentPanelModel {
        id: percent
    }

    Column {
        spacing: 6

        GreyCaption {
            text: qsTr("VAT")
        }
        Row {
            spacing: 4
            OfficeField {
                objectName: "amount"
                width: 72
                text: percent.amountText
                onEdited: text => percent.amountText = text
            }
            Repeater {
                model: percent.rates
                NotchButton {
                    id: rateChip
                    required property var modelData
                    objectName: "vat-" + modelData.rate + "-" + modelData.selected
                    anchors.verticalCenter: parent.verticalCenter
                    width: rateText.implicitWidth + 12
                    height: 20
                    onClicked: percent.chooseRate(modelData.rate)  // qmllint disable unqualified
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                             ? CompanionStyle.pillRadius(100) : 100)
                            color: rateChip.modelData.selected ? Accent.color
                                   : CompanionStyle.revision >= 0
                                     ? CompanionStyle.keyFill(0.288, 0.08) : "white"
                        }
                    }
                    // qmllint enable unqualified
                    Label {
                        id: rateText
                        anchors.centerIn: parent
                        text: rateChip.modelData.label
                        textFormat: Text.PlainText
                        font.pointSize: 9.5 * 72 / 96
                        font.bold: true
                        color: rateChip.modelData.selected ? CompanionStyle.onAccent
                                                           : Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
        }
        Repeater {
            model: percent.vatRows
            Item {
                id: vatRow
                required property var modelData
                required property int index
                objectName: "vatRow-" + index
                width: 230
                height: value.implicitHeight
                HelpTip {
                    text: qsTr("Kliknij, żeby skopiować")
                }
                TapHandler {
                    onTapped: percent.copyResult(vatRow.modelData.value)  // qmllint disable unqualified
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: vatRow.modelData.title
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
                Label {
                    id: value
                    objectName: "value"
                    anchors.right: parent.right
                    text: vatRow.modelData.value
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.bold: true
                    color: "white"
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
        spacing: 6

        GreyCaption {
            text: qsTr("Zmiana procentowa")
        }
        Row {
            spacing: 4
            OfficeField {
                objectName: "from"
                width: 64
                text: percent.fromText
                onEdited: text => percent.fromText = text
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Symbol.text("arrow.right")
                font.family: Symbol.fontFamily
                font.pixelSize: 9
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            OfficeField {
                objectName: "to"
                width: 64
                text: percent.toText
                onEdited: text => percent.toText = text
            }
        }
        Label {
            objectName: "change"
            text: percent.changeLine
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
            color: percent.changeUp ? "#34C759" : "#FF3B30"
        }
        Label {
            objectName: "explanation"
            text: percent.explanation
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
