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
    menu: Menu {
        objectName: "translationMenu"
        Repeater {
            model: picker.rows
            SettingsMenuItem {
                required property var modelData
                objectName: "translation-" + modelData.code
                text: modelData.name
                symbol: picker.selection === modelData.code ? "checkmark" : ""
                onTriggered: picker.choose(modelData.code)
            }
        }
    }

    TranslationLanguagePickerModel {
        id: picker
    }
}
