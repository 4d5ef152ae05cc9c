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

        // The tiles stay while what they show changes: a tap that changes it
        // keeps the tapped button, the help under the pointer and the hover.
        Repeater {
            model: toggles.tiles.length

            // The symbol is the button's label, with the theme's press
            // effect; the title sits under it.
            NotchButton {
                id: tile
                required property int index
                readonly property var modelData: toggles.tiles[index]
                readonly property bool active: modelData.active
                readonly property color tint: modelData.tint
                readonly property string notice: modelData.notice
                objectName: "tile" + index
                Layout.fillWidth: true
                Layout.minimumWidth: 10
                Layout.preferredWidth: 1
                implicitHeight: 58
                topPadding: 12
                bottomPadding: implicitHeight - topPadding - 18
                // A notice takes the whole tile, in place of the symbol.
                symbol: notice !== "" ? "" : modelData.symbol
                pixelSize: 15
                labelColor: active ? "white" : tint
                onClicked: toggles.trigger(index)
                // The open panel hides the activity that says why: the tile says it.
                HelpTip {
                    text: tile.modelData.detail
                    when: tile.modelData.detail !== ""
                }

                background: Rectangle {
                    radius: 14
                    color: tile.active ? Qt.rgba(tile.tint.r, tile.tint.g, tile.tint.b, 0.85)
                                       : Qt.rgba(1, 1, 1, 0.08)
                }

                Label {
                    objectName: "title"
                    readonly property bool noticed: tile.notice !== ""
                    y: noticed ? 4 : tile.topPadding + 18 + 4
                    x: 4
                    width: tile.width - 8
                    height: noticed ? tile.height - 8 : implicitHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: noticed ? tile.notice : tile.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: noticed ? Text.WordWrap : Text.NoWrap
                    maximumLineCount: noticed ? 3 : 1
                    fontSizeMode: noticed ? Text.Fit : Text.HorizontalFit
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
