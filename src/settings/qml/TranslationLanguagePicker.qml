pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// A menu of the translation languages, by name, with the chosen one ticked.
SettingsMenuButton {
    id: root

    property alias second: picker.second
    property alias secondDefault: picker.secondDefault

    symbol: "chevron.up.chevron.down"
    title: picker.selectionName
    menu: PanelMenu {
        objectName: "translationMenu"
        Repeater {
            model: picker.rows
            PanelMenuItem {
                required property var modelData
                objectName: "translation-" + modelData.code
                text: modelData.name
                symbolRoom: true
                symbol: picker.selection === modelData.code ? "checkmark" : ""
                onTriggered: picker.choose(modelData.code)
            }
        }
    }

    TranslationLanguagePickerModel {
        id: picker
    }
}
