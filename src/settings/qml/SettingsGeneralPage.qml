pragma ComponentBehavior: Bound
import QtQuick
import Brimlet

// The general page: start-up and opening, the language and the cut-out.
Column {
    id: page

    required property SettingsViewModel view

    width: parent ? parent.width : implicitWidth
    spacing: 14

    SettingBinding {
        id: cutout
        key: "cutoutStyle"
    }

    SettingsGroup {
        SettingRow {
            objectName: "launchAtLogin"
            title: "Uruchamiaj przy logowaniu"
            icon: "power"
            isOn: page.view.launchAtLogin
            onToggled: on => page.view.setLaunchAtLogin(on)
        }
        SettingRow {
            title: "Rozwijaj po najechaniu"
            icon: "cursorarrow.motionlines"
            key: "openOnHover"
        }
        SettingRow {
            title: "Skrót Ctrl+Alt+N otwiera panel"
            icon: "keyboard"
            key: "hotkey"
        }
        SettingRow {
            objectName: "haptics"
            visible: page.view.hapticsAvailable
            title: "Wibracja przy otwarciu"
            icon: "hand.tap.fill"
            key: "haptics"
        }
    }
    SettingsGroup {
        ValueRow {
            title: "Język"
            icon: "globe"
            LanguageMenu {}
        }
    }
    SettingsDescription {
        objectName: "languageDescription"
        leftPadding: 12
        rightPadding: 12
        text: "Brimlet mówi tylko po polsku. Wybrany język zmienia notatki o wydaniu w oknie „Co nowego”, zapis dat i liczb oraz przyciski okien systemowych; po wyborze Brimlet uruchamia się ponownie."
    }
    SettingsGroup {
        ValueRow {
            title: "Wycięcie"
            icon: "rectangle.topthird.inset.filled"
            Row {
                spacing: 4
                Repeater {
                    model: [["Auto", "auto"], ["Notch", "notch"], ["Wyspa", "island"]]
                    SettingsChip {
                        required property var modelData
                        objectName: "cutout-" + modelData[1]
                        anchors.verticalCenter: parent.verticalCenter
                        title: modelData[0]
                        selected: cutout.value === modelData[1]
                        onClicked: page.view.setCutoutStyle(modelData[1])
                    }
                }
            }
        }
    }
}
