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
            spacing: 8
            TextField {
                id: amountField
                objectName: "amountField"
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
            SpinBox {
                objectName: "amountStepper"
                from: 1
                to: 999
                value: lead.amount
                onValueModified: lead.amount = value
            }
            ComboBox {
                objectName: "unitPicker"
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
            Button {
                objectName: "cancelButton"
                text: qsTr("Anuluj")
                onClicked: lead.cancel()
            }
            Button {
                objectName: "addButton"
                text: qsTr("Dodaj")
                highlighted: true
                onClicked: lead.add()
            }
        }
    }
}
