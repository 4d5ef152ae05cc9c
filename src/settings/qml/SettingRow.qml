import QtQuick
import Brimlet

// A row with a title, a symbol and a switch. Bound to a stored setting by its
// `key`, or to any value through `isOn` and `toggled`.
Item {
    id: row

    property string title
    property string icon
    // A key of the settings: the switch shows and stores it.
    property string key
    property bool isOn: setting.value === true
    signal toggled(bool on)

    width: parent ? parent.width : implicitWidth
    implicitWidth: layout.implicitWidth + 24
    // A title too long for one line wraps, and the row grows with it.
    height: Math.max(40, rowTitle.height + 16)

    SettingBinding {
        id: setting
        key: row.key
    }
    onToggled: on => {
        if (row.key !== "")
            setting.value = on;
    }

    Row {
        id: layout
        x: 12
        width: parent.width - 24
        height: parent.height
        spacing: 10

        SettingsRowIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: row.icon
        }
        Text {
            id: rowTitle
            objectName: "rowTitle"
            anchors.verticalCenter: parent.verticalCenter
            // Room left after the switch and the least gap before it.
            width: Math.min(implicitWidth, layout.width - 28 - 6 - toggle.width)
            text: row.title
            color: "white"
            font.pixelSize: 13
            wrapMode: Text.WordWrap
        }
    }
    SettingsSwitch {
        id: toggle
        objectName: "rowSwitch"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        on: row.isOn
        onFlipped: on => row.toggled(on)
    }
    SettingsRowDivider {}
}
