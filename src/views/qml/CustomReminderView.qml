pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The custom lead window's content: an amount and a unit, the lead they make
// in words, and "Anuluj" and "Dodaj".
Pane {
    id: root

    // The form's values; the window opens again on the last ones.
    property alias amount: lead.amount
    property alias unit: lead.unit

    signal closeRequested

    // Dark as the settings beside it: its standard controls take the dark
    // colours, not the system's light ones.
    palette.window: Qt.rgba(0.11, 0.11, 0.11, 1)
    palette.windowText: "white"
    palette.button: Qt.rgba(1, 1, 1, 0.12)
    palette.buttonText: "white"
    palette.base: Qt.rgba(1, 1, 1, 0.08)
    palette.text: "white"
    palette.mid: Qt.rgba(1, 1, 1, 0.2)
    palette.light: Qt.rgba(1, 1, 1, 0.3)
    palette.midlight: Qt.rgba(1, 1, 1, 0.18)
    palette.dark: Accent.color
    palette.highlight: Accent.color
    palette.disabled.buttonText: Qt.rgba(1, 1, 1, 0.35)
    palette.disabled.windowText: Qt.rgba(1, 1, 1, 0.35)
    palette.disabled.text: Qt.rgba(1, 1, 1, 0.35)

    width: 320
    padding: 18

    CustomReminderModel {
        id: lead
        onCloseRequested: root.closeRequested()
    }

    Shortcut {
        sequence: "Esc"
        onActivated: lead.cancel()
    }

    Column {
        width: parent.width
        spacing: 12

        Label {
            text: qsTr("Przypomnij przed wydarzeniem:")
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }

        Row {
            objectName: "inputRow"
            spacing: 8
            TextField {
                id: amountField
                objectName: "amountField"
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                horizontalAlignment: TextInput.AlignRight
                text: lead.amount
                validator: IntValidator {
                    bottom: -999999
                    top: 999999
                }
                onTextEdited: if (acceptableInput) lead.amount = parseInt(text)
                onEditingFinished: text = lead.amount
                onAccepted: lead.add()
            }
            // Arrows alone: the amount has its one box beside them.
            Column {
                objectName: "amountStepper"
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: [{ "symbol": "chevron.up", "step": 1 },
                            { "symbol": "chevron.down", "step": -1 }]
                    Button {
                        id: arrow
                        required property var modelData
                        objectName: arrow.modelData.step > 0 ? "stepUp" : "stepDown"
                        width: 22
                        height: Math.round(amountField.height / 2)
                        padding: 0
                        enabled: arrow.modelData.step > 0 ? lead.amount < 999 : lead.amount > 1
                        text: Symbol.text(arrow.modelData.symbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 8
                        onClicked: lead.amount += arrow.modelData.step
                    }
                }
            }
            ComboBox {
                objectName: "unitPicker"
                anchors.verticalCenter: parent.verticalCenter
                width: 110
                model: lead.units
                textRole: "label"
                valueRole: "value"
                currentIndex: lead.unitIndex
                onActivated: lead.unit = currentValue
            }
        }

        Label {
            objectName: "preview"
            text: lead.preview
            textFormat: Text.PlainText
            font.pixelSize: 11
            opacity: 0.6
        }

        Row {
            anchors.right: parent.right
            spacing: 8
            PillButton {
                objectName: "cancelButton"
                title: qsTr("Anuluj")
                ink: root.palette.windowText
                onClicked: lead.cancel()
            }
            PillButton {
                objectName: "addButton"
                title: qsTr("Dodaj")
                prominent: true
                onClicked: lead.add()
            }
        }
    }
}
