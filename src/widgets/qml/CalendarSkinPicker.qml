pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// Ten tiles, two to a row, one per paper skin, each showing today's calendar
// page in its skin with the skin's name below; pressing a tile stores its
// skin in "calendar.skin" and the calendar page redraws in it.
GridLayout {
    id: picker

    columns: 2
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: CalendarSkinSetting.cases

        Rectangle {
            id: tile
            required property var modelData

            readonly property string raw: tile.modelData.raw
            readonly property bool selected: CalendarSkinSetting.selected === raw

            objectName: "skinTile-" + tile.modelData.raw
            Layout.fillWidth: true
            Layout.minimumWidth: 10
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            implicitWidth: stack.implicitWidth + 20
            implicitHeight: stack.implicitHeight + 20
            radius: 12
            color: CalendarSkinSetting.tileFill(selected)
            border.color: selected ? Accent.color : CalendarSkinSetting.idleBorder()
            border.width: CalendarSkinSetting.tileBorderWidth(selected)

            Column {
                id: stack
                anchors.centerIn: parent
                spacing: 6

                CalendarCard {
                    objectName: "skinPreview"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 148
                    height: 142
                    date: CalendarSkinSetting.now()
                    skin: tile.raw
                }
                Label {
                    objectName: "skinName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: tile.modelData.label
                    font.pixelSize: 12
                    font.weight: tile.selected ? Font.Bold : Font.Medium
                    color: tile.selected ? Accent.color : CalendarSkinSetting.idleCaption()
                }
            }

            TapHandler {
                onTapped: CalendarSkinSetting.raw = tile.raw
            }
        }
    }
}
