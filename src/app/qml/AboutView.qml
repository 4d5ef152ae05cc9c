import QtQuick
import QtQuick.Controls
import Brimlet

// The About window's content: name, version and the update controls.
Item {
    id: root

    property bool embedded: false
    signal closeRequested()

    implicitWidth: 380
    implicitHeight: column.implicitHeight + (embedded ? 4 : 50)

    AboutModel { id: about }
    Component.onCompleted: about.appeared()

    Column {
        id: column
        x: root.embedded ? 0 : 26
        y: root.embedded ? 4 : 30
        width: parent.width - 2 * x
        spacing: 14

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2
            Text {
                objectName: "name"
                anchors.horizontalCenter: parent.horizontalCenter
                text: about.name
                font.pixelSize: 22
                font.bold: true
            }
            Text {
                objectName: "version"
                anchors.horizontalCenter: parent.horizontalCenter
                text: about.versionText
                font.pixelSize: 12
                opacity: 0.6
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6

            Row {
                objectName: "statusRow"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                visible: about.statusText !== ""
                BusyIndicator {
                    visible: about.checking
                    width: 16
                    height: 16
                }
                Rectangle {
                    visible: !about.checking
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: about.statusColor
                }
                Text {
                    objectName: "status"
                    anchors.verticalCenter: parent.verticalCenter
                    text: about.statusText
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    opacity: about.statusSecondary ? 0.6 : 1
                }
                Button {
                    objectName: "install"
                    visible: about.canInstall
                    text: about.installTitle
                    onClicked: about.install()
                }
            }
            Button {
                objectName: "check"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: about.canCheck
                text: about.checkTitle
                onClicked: about.check()
            }
            Switch {
                objectName: "autoInstall"
                anchors.horizontalCenter: parent.horizontalCenter
                text: about.autoInstallTitle
                font.pixelSize: 11
                checked: about.autoInstall
                onToggled: about.autoInstall = checked
            }
        }

        Button {
            objectName: "close"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !root.embedded
            text: about.closeTitle
            onClicked: root.closeRequested()
        }
    }

    Shortcut {
        enabled: !root.embedded
        sequence: StandardKey.Cancel
        onActivated: root.closeRequested()
    }
}
