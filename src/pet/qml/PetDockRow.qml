import QtQuick
import QtQuick.Controls
import Brimlet

// Where the pet lives and, while it is in the notch, the button that sends
// it to the Dock application.
Item {
    id: root

    implicitHeight: Math.max(label.implicitHeight, sendButton.visible ? sendButton.implicitHeight : 0)

    PetDockRowModel {
        id: row
    }

    // The Dock application may have started or quit while the row was away.
    onVisibleChanged: if (root.visible) row.refreshRunning()

    Label {
        id: icon
        objectName: "dockSymbol"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: Symbol.text(row.symbol)
        font.family: Symbol.fontFamily
        font.pixelSize: 14
        color: Qt.rgba(1, 1, 1, 0.7)
    }

    Label {
        id: label
        objectName: "dockText"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: sendButton.visible ? sendButton.left : parent.right
        anchors.rightMargin: sendButton.visible ? 10 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        font.pixelSize: 11
        color: Qt.rgba(1, 1, 1, 0.6)
        wrapMode: Text.WordWrap
    }

    // The hint shows on the disabled button too, so the hover is the area's.
    Item {
        id: sendButton
        visible: !row.inDock
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: button.implicitWidth
        implicitHeight: button.implicitHeight
        width: implicitWidth
        height: implicitHeight

        // In the settings' own look, not the light stock button.
        PillButton {
            id: button
            objectName: "sendButton"
            anchors.fill: parent
            title: "Wyślij do Wharfkin"
            symbol: "dock.rectangle"
            enabled: row.sendEnabled
            opacity: enabled ? 1 : 0.4
            onClicked: row.send()
        }
        HelpTip {
            text: row.sendTooltip
        }
    }
}
