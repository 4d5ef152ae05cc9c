import QtQuick
import Brimlet

// The reminders page: how long before an event the notch reminds, the
// reminder sound, a lead of one's own and calendar accounts.
Column {
    id: page

    width: parent ? parent.width : implicitWidth
    spacing: 14

    RemindersPageModel {
        id: reminders
    }

    SettingsDescription {
        text: "Kiedy przypomnieć w notchu o wydarzeniach z kalendarza. Przypomnienie wisi, dopóki go nie zamkniesz."
    }
    SettingsGroup {
        objectName: "leadRows"
        Repeater {
            model: reminders.rows
            SettingRow {
                required property var modelData
                objectName: "lead-" + modelData.minutes
                title: modelData.label
                icon: "bell"
                isOn: modelData.isOn
                onToggled: on => reminders.setLead(modelData.minutes, on)
            }
        }
    }
    SettingsGroup {
        SettingRow {
            title: "Delikatny dźwięk przy przypomnieniu"
            icon: "speaker.wave.1.fill"
            key: "reminders.sound"
        }
    }
    Row {
        spacing: 8
        PillButton {
            objectName: "customLead"
            title: "Własny czas…"
            symbol: "plus"
            onClicked: reminders.openCustomLead()
        }
        PillButton {
            objectName: "addAccount"
            title: "Dodaj konto Google"
            symbol: "person.crop.circle.badge.plus"
            onClicked: reminders.addAccount()
        }
    }
    SettingsDescription {
        objectName: "accountsProblem"
        visible: text !== ""
        text: reminders.accountsProblem
    }
}
