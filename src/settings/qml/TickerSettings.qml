pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// What the idle notch shows under itself: the date and time, the user's own
// text or nothing; the text row shows only for the user's own text.
Column {
    id: ticker

    width: parent ? parent.width : implicitWidth

    SettingBinding {
        id: tickerMode
        key: "ticker.mode"
    }
    SettingBinding {
        id: tickerText
        key: "ticker.text"
    }

    ValueRow {
        title: "Napis"
        icon: "textformat"
        Row {
            spacing: 4
            Repeater {
                model: [["Data i godzina", "date"], ["Własny", "custom"], ["Wyłączony", "off"]]
                SettingsChip {
                    required property var modelData
                    objectName: "ticker-" + modelData[1]
                    anchors.verticalCenter: parent.verticalCenter
                    title: modelData[0]
                    selected: tickerMode.value === modelData[1]
                    onClicked: tickerMode.value = modelData[1]
                }
            }
        }
    }
    Item {
        objectName: "tickerTextRow"
        visible: tickerMode.value === "custom"
        width: parent.width
        height: visible ? 40 : 0

        SettingsRowIcon {
            id: cursor
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            symbol: "character.cursor.ibeam"
        }
        TextField {
            id: field
            objectName: "tickerText"
            anchors.left: cursor.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            placeholderText: "Wpisz swój napis"
            placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
            text: tickerText.value
            color: "white"
            font.pixelSize: 13
            background: null
            onTextEdited: tickerText.value = field.text
        }
    }
}
