import QtQuick
import Brimlet

// The about page: the About window's content without its close button, and
// the button that ends Brimlet for good.
Column {
    id: page

    required property SettingsViewModel view

    width: parent ? parent.width : implicitWidth
    spacing: 14

    AboutView {
        width: parent.width
        embedded: true
    }
    Item {
        width: parent.width
        height: quit.height + 6
        PillButton {
            id: quit
            objectName: "quitButton"
            y: 6
            anchors.horizontalCenter: parent.horizontalCenter
            title: "Zakończ Brimlet"
            symbol: "power"
            onClicked: page.view.quitCompletely()
        }
    }
}
