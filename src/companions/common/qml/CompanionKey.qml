import QtQuick
import QtQuick.Controls
import Brimlet

// One command of a companion as a tile: its symbol, and below it its title
// and shortcut when the tile is tall enough to hold them. Its help text is
// the tooltip; a command the application has no shortcut for is dimmed and
// cannot be pressed.
NotchButton {
    id: key

    required property var command
    property bool showsText: false
    property real tileRadius: 7
    property color fill: Qt.rgba(1, 1, 1, 0.12)
    property real symbolSize: 11
    // The item whose width the help stays within (the mini bar's row).
    property Item tipBounds: null
    // A command may bring its symbol's colour; a record command shows its
    // symbol in red.
    readonly property color symbolColor: command.symbolColor !== undefined ? command.symbolColor
                                         : String(command.id).endsWith(".record") ? "#FF3B30"
                                                                                  : "white"

    objectName: "key-" + command.id
    enabled: command.available
    opacity: enabled ? 1 : 0.35

    HelpTip {
        text: key.command.help
        bounds: key.tipBounds
    }
    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    label: Component {
        Rectangle {
            radius: key.tileRadius
            color: key.fill

            Column {
                anchors.centerIn: parent
                width: parent.width - 2
                spacing: 2

                Label {
                    width: parent.width
                    // A title on two lines takes two points of the symbol's row.
                    height: key.showsText ? (keyTitle.twoLines ? 13 : 15) : implicitHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Symbol.text(key.command.icon)
                    font.family: Symbol.fontFamily
                    font.pixelSize: key.symbolSize
                    color: key.symbolColor
                }
                Label {
                    id: keyTitle
                    // Beside a one-line shortcut, a title of several words
                    // too wide for one line takes a second one. Any other
                    // title too wide first sets its letters closer, by up to
                    // 0.6 pixels each, to stay at the size of its neighbours;
                    // only then it shrinks to no less than 70 % (the whole
                    // pixel size above it), then elides.
                    readonly property bool twoLines: keyHint.lineCount < 2
                        && text.indexOf(" ") > 0 && fullWidth.advanceWidth > width
                    readonly property real tightening: twoLines || text.length === 0
                        || fullWidth.advanceWidth <= width ? 0
                        : Math.min(0.6, (fullWidth.advanceWidth - width + 0.5) / text.length)

                    objectName: "keyTitle"
                    visible: key.showsText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: key.command.title
                    textFormat: Text.PlainText
                    wrapMode: twoLines ? Text.WordWrap : Text.NoWrap
                    maximumLineCount: twoLines ? 2 : 1
                    lineHeight: twoLines ? 0.9 : 1
                    elide: Text.ElideRight
                    fontSizeMode: twoLines ? Text.FixedSize : Text.HorizontalFit
                    minimumPixelSize: 7
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    font.letterSpacing: -tightening
                    color: "white"

                    // Its width on one line at the full size, untightened.
                    TextMetrics {
                        id: fullWidth
                        font.pixelSize: keyTitle.font.pixelSize
                        font.weight: keyTitle.font.weight
                        text: keyTitle.text
                    }
                }
                Label {
                    id: keyHint
                    objectName: "keyHint"
                    visible: key.showsText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    // A long chord of modifiers takes a second line, broken
                    // after one of its "+".
                    text: String(key.command.hint).replace(/\+/g, "+\u200b")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    lineHeight: 0.9
                    font.pixelSize: 8
                    font.bold: true
                    color: Qt.rgba(1, 1, 1, 0.4)
                }
            }
        }
    }
    // qmllint enable unqualified
}
