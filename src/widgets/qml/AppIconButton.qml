import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// One quick-launch application: its icon opens it; under the pointer the
// icon grows a little and a badge at its corner takes it off the list.
Item {
    id: root

    property url url
    // The badge stands partly outside the icon's square and keeps it shown.
    readonly property bool hovering: hover.hovered || badgeHover.hovered

    objectName: "appIcon"
    width: 42
    height: 40

    HoverHandler {
        id: hover
    }
    HelpTip {
        text: QuickAppsStore.displayName(root.url)
    }

    NotchButton {
        objectName: "openButton"
        anchors.centerIn: parent
        width: 40
        height: 40
        scale: root.hovering ? 1.08 : 1
        Behavior on scale {
            NumberAnimation {
                duration: 120
                easing.type: Easing.OutQuad
            }
        }
        onClicked: QuickAppsStore.open(root.url)
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: ApplicationIcon {
            url: root.url
        }
        // qmllint enable unqualified
    }

    NotchButton {
        objectName: "removeBadge"
        // Over the icon's top-right corner, 4 points out.
        x: (root.width + 40) / 2 - width / 2 + 4
        y: (root.height - 40) / 2 - height / 2 - 4
        width: 12
        height: 12
        opacity: root.hovering ? 1 : 0
        visible: root.hovering || opacity > 0
        Behavior on opacity {
            NumberAnimation {
                duration: 120
                easing.type: Easing.OutQuad
            }
        }
        onClicked: QuickAppsStore.remove(root.url)

        HoverHandler {
            id: badgeHover
        }
        label: Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.6)
            }
            Label {
                anchors.centerIn: parent
                text: Symbol.text("xmark")
                font.family: Symbol.fontFamily
                font.pixelSize: 8
                font.bold: true
                color: "white"
            }
        }
    }
}
