import QtQuick
import Brimlet

// The look page of the settings: the notch theme, chosen from its cards,
// the style of the gauges and the calendar page's paper, chosen from their
// tiles, and the applications hidden from the player, which can come back.
Flickable {
    id: page

    contentHeight: column.implicitHeight + 40
    clip: true

    Rectangle {
        parent: page
        anchors.fill: parent
        z: -1
        color: "#1c1c1e"
    }

    Column {
        id: column
        x: 20
        y: 20
        width: page.width - 40
        spacing: 8

        Text {
            objectName: "settingsProblem"
            width: parent.width
            visible: text !== ""
            text: SettingsStorage.problem
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "#ff9f0a"
            wrapMode: Text.WordWrap
        }
        Text {
            text: "Motyw notcha"
            font.pixelSize: 15
            font.bold: true
            color: "white"
        }
        Text {
            width: parent.width
            text: "Tło, ramka, czcionka, przyciski i animacja ich kliknięcia."
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.6)
            wrapMode: Text.WordWrap
        }
        NotchThemePicker {
            objectName: "themePicker"
            width: parent.width
        }

        Item {
            width: 1
            height: 12
        }
        Text {
            text: "Styl wskaźników"
            font.pixelSize: 15
            font.bold: true
            color: "white"
        }
        Text {
            width: parent.width
            text: "Jak widżety rysują obciążenie procesora, pamięć i baterię."
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.6)
            wrapMode: Text.WordWrap
        }
        GaugeStylePicker {
            objectName: "gaugeStylePicker"
            width: parent.width
        }

        Item {
            width: 1
            height: 12
        }
        Text {
            text: "Skórka kalendarza"
            font.pixelSize: 15
            font.bold: true
            color: "white"
        }
        CalendarSkinPicker {
            objectName: "calendarSkinPicker"
            width: parent.width
        }

        Item {
            width: 1
            height: 12
        }
        HiddenPlayerAppsModel {
            id: hidden
        }
        Text {
            text: "Ukryte w odtwarzaczu"
            font.pixelSize: 15
            font.bold: true
            color: "white"
        }
        Text {
            objectName: "hiddenApps"
            width: parent.width
            text: hidden.summary
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.6)
            wrapMode: Text.WordWrap
        }
        NotchButton {
            objectName: "showHiddenApps"
            visible: hidden.ids.length > 0
            onClicked: hidden.clear()
            label: Component {
                Text {
                    text: "Pokaż je znowu w odtwarzaczu"
                    font.pixelSize: 12
                    color: "white"
                }
            }
        }
    }
}
