pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// A miniature of a notch theme: its backdrop and border on a rounded card,
// the sample "13" in the theme's type and three icons. It takes no clicks.
Item {
    id: preview

    property string theme

    ThemeBackdrop {
        anchors.fill: parent
        theme: preview.theme
        fill: "black"
        island: true
        bottomRadius: 14
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8

        Label {
            id: sample
            objectName: "sample"
            anchors.verticalCenter: parent.verticalCenter
            text: "13"
            font.family: NotchThemeSetting.fontFamily(preview.theme)
            font.pixelSize: 22
            font.bold: true
            color: NotchThemeSetting.previewTextColor(preview.theme)
        }

        Item {
            width: parent.width - sample.width - icons.width - 2 * parent.spacing
            height: 1
        }

        Row {
            id: icons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Repeater {
                model: ["play.fill", "house.fill", "gearshape.fill"]

                Item {
                    id: iconCell
                    required property string modelData
                    width: 24
                    height: 24

                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: Qt.rgba(1, 1, 1, 0.14)
                    }
                    EffectLabel {
                        anchors.centerIn: parent
                        width: implicitWidth
                        height: implicitHeight
                        symbol: iconCell.modelData
                        pixelSize: 10
                        look: NotchThemeSetting.previewIconLook(preview.theme)
                    }
                }
            }
        }
    }

    ThemeBorder {
        anchors.fill: parent
        theme: preview.theme
        island: true
        bottomRadius: 14
    }
}
