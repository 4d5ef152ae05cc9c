import QtQuick
import QtQuick.Templates as T
import Brimlet

// The row of one notch tab on the tabs page: its symbol and title, arrows
// that move it up and down, and a switch that shows or hides it. The page
// does the work and rebuilds the row.
Item {
    id: row

    property string title
    property string icon
    property bool isOn
    property bool canUp
    property bool canDown
    signal toggle()
    signal move(int step)

    width: parent ? parent.width : implicitWidth
    height: 40

    component Arrow: T.AbstractButton {
        id: arrow
        property string symbol
        property bool canAct
        enabled: canAct
        implicitWidth: 22
        implicitHeight: 22
        background: Rectangle {
            radius: 11
            color: Qt.rgba(1, 1, 1, arrow.canAct ? 0.08 : 0.03)
        }
        contentItem: Text {
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Symbol.text(arrow.symbol)
            font.family: Symbol.fontFamily
            font.pixelSize: 10
            font.bold: true
            color: Qt.rgba(1, 1, 1, arrow.canAct ? 0.7 : 0.2)
        }
    }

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
        text: row.title
        color: "white"
        font.pixelSize: 13
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Arrow {
            objectName: "upButton"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.up"
            canAct: row.canUp
            onClicked: row.move(-1)
        }
        Arrow {
            objectName: "downButton"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.down"
            canAct: row.canDown
            onClicked: row.move(1)
        }
        SettingsSwitch {
            objectName: "rowSwitch"
            anchors.verticalCenter: parent.verticalCenter
            on: row.isOn
            onFlipped: row.toggle()
        }
    }
    SettingsRowDivider {}
}
