pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The menu of the user interface's language: the system's, or one of 22 over
// it. A choice relaunches the application in that language.
SettingsMenuButton {
    id: root

    symbol: "globe"
    title: languages.label
    tooltip: "Język"
    menu: PanelMenu {
        id: menu
        objectName: "languageMenu"
        PanelMenuItem {
            objectName: "systemLanguage"
            text: "Systemowy"
            symbolRoom: true
            symbol: languages.current === "" ? "checkmark" : ""
            onTriggered: languages.resetToSystem()
        }
        PanelMenuSeparator {}
        // Made while the menu shows: the names of a closed menu would still
        // be laid out, and the Japanese, Korean and Chinese ones load their
        // faces (several megabytes) for the settings window's whole life.
        Repeater {
            model: menu.visible ? languages.entries : []
            PanelMenuItem {
                required property var modelData
                objectName: "language-" + modelData.code
                text: modelData.name
                symbolRoom: true
                symbol: languages.current === modelData.code ? "checkmark" : ""
                onTriggered: languages.choose(modelData.code)
            }
        }
    }

    LanguageMenuModel {
        id: languages
    }
}
