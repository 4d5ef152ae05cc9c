import QtQuick
import Brimlet

// A row with a title, a symbol and a control of the page's choice at its
// trailing end (a menu, a picker, chips or a text).
Item {
    id: row

    property string title
    property string icon
    default property alias value: holder.data

    width: parent ? parent.width : implicitWidth
    height: 40

    SettingsRowIcon {
        id: symbol
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: row.icon
    }
    Text {
        objectName: "rowTitle"
        anchors.left: symbol.right
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, holder.x - x - 6)
        text: row.title
        color: "white"
        font.pixelSize: 13
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Row {
        id: holder
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
    }
    SettingsRowDivider {}
}
