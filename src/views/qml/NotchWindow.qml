import QtQuick
import Brimlet

// Content of one notch panel: the notch hanging from the top edge, drawn in
// the chosen theme.
Item {
    id: root
    property real notchWidth: 185
    property real notchHeight: 32
    property real notchTop: 0
    property real topRadius: 6
    property real bottomRadius: 10
    property bool island: false

    Item {
        id: notch
        objectName: "notch"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.notchTop
        width: root.notchWidth
        height: root.notchHeight
        // The outline opens and closes with the chosen opening animation's curve.
        Behavior on width { NumberAnimation { id: openWidth; duration: OpenAnimationSetting.duration; easing: OpenAnimationSetting.easing } }
        Behavior on height { NumberAnimation { duration: OpenAnimationSetting.duration; easing: OpenAnimationSetting.easing } }

        ThemeBackdrop {
            objectName: "backdrop"
            anchors.fill: parent
            fill: "black"
            theme: NotchThemeSetting.theme
            topRadius: root.topRadius
            bottomRadius: root.bottomRadius
            island: root.island
        }
        ThemeBorder {
            objectName: "border"
            anchors.fill: parent
            theme: NotchThemeSetting.theme
            topRadius: root.topRadius
            bottomRadius: root.bottomRadius
            island: root.island
        }
    }
}
