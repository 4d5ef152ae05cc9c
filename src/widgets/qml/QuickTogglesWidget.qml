pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The quick controls of the widget board: six tiles in two rows of three.
Item {
    id: root

    QuickTogglesModel { id: toggles }

    onVisibleChanged: if (visible) toggles.appeared()
    Component.onCompleted: if (visible) toggles.appeared()

    GridLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        columns: 3
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: toggles.tiles

            // The symbol is the button's label, with the theme's press
            // effect; the title sits under it.
            NotchButton {
                id: tile
                required property var modelData
                required property int index
                readonly property bool active: modelData.active
                readonly property color tint: modelData.tint
                objectName: "tile" + index
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 1
                implicitHeight: 58
                topPadding: 12
                bottomPadding: implicitHeight - topPadding - 18
                symbol: modelData.symbol
                pixelSize: 15
                labelColor: active ? "white" : tint
                onClicked: toggles.trigger(index)

                background: Rectangle {
                    radius: 14
                    color: tile.active ? Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.85)
                                       : Qt.rgba(1, 1, 1, 0.08)
                }

                Label {
                    objectName: "title"
                    y: tile.topPadding + 18 + 4
                    x: 4
                    width: tile.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    // 9.5 points, whole pixels here; shrinks to three quarters to fit.
                    minimumPixelSize: 7
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, tile.active ? 1.0 : 0.8)
                }
            }
        }
    }
}
