import QtQuick
import QtQuick.Controls
import Brimlet

// A row with a text field for one of the assistant's server settings. The
// text is stored when Return is pressed or the field is left, if it passes
// its check; otherwise the stored value stays and the row says why.
Column {
    id: row

    property string title
    property string icon
    property string key

    objectName: "server-" + key
    width: parent ? parent.width : implicitWidth

    ServerSettingField {
        id: check
        key: row.key
    }
    SettingBinding {
        id: stored
        key: row.key
    }

    ValueRow {
        title: row.title
        icon: row.icon

        TextField {
            id: field
            objectName: "serverField"
            // Narrow enough to leave the longest title whole beside it.
            width: 180
            text: stored.value
            font.pixelSize: 12
            color: "white"
            padding: 4
            selectByMouse: true
            background: Rectangle {
                radius: 5
                color: Qt.rgba(1, 1, 1, 0.1)
                border.width: check.error === "" ? 0 : 1
                border.color: "#ff8a80"
            }
            onEditingFinished: check.submit(field.text)
        }
    }
    Text {
        objectName: "serverError"
        visible: check.error !== ""
        x: 40
        width: parent.width - 52
        bottomPadding: 8
        text: check.error
        wrapMode: Text.WordWrap
        font.pixelSize: 11
        color: "#ff8a80"
    }
}
