import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The widgets that can still come onto the board, one dashed row each with
// the symbol of the tab that holds it now. A widget with no room left is
// dimmed, cannot be pressed and says why.
Item {
    id: root

    // Each: widget, title, symbol, homeSymbol, fits, help, opacity.
    property var rows: []
    // What the rows' helps stay within.
    property Item tipBounds: null
    signal add(string widget)

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, list.height)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: list
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Repeater {
                model: root.rows
                // Components here are made by loaders, which cannot make bound components on
                // Qt 6.4, so the tooling cannot see that they may read this view's ids.
                // qmllint disable unqualified
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "addRow-" + row.modelData.widget
                    readonly property bool fits: row.modelData.fits
                    readonly property string help: row.modelData.help
                    readonly property string homeSymbol: row.modelData.homeSymbol
                    width: list.width
                    height: 25
                    opacity: row.modelData.opacity

                    // Beside the row: above or below it, it would hide the
                    // row next to it.
                    HelpTip {
                        text: row.help
                        beside: true
                        bounds: root.tipBounds
                    }

                    NotchButton {
                        objectName: "addButton"
                        anchors.fill: parent
                        enabled: row.fits
                        onClicked: root.add(row.modelData.widget)
                        label: Item {
                            DashedOutline {
                                anchors.fill: parent
                                radius: 8
                                color: Qt.rgba(1, 1, 1, 0.25)
                                lineWidth: 1
                                dashes: [4, 3]
                            }
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 5

                                Label {
                                    text: Symbol.text("plus")
                                    font.family: Symbol.fontFamily
                                    font.pixelSize: 9
                                    font.bold: true
                                    color: Accent.color
                                }
                                Label {
                                    Layout.preferredWidth: 14
                                    horizontalAlignment: Text.AlignHCenter
                                    text: Symbol.text(row.modelData.symbol)
                                    font.family: Symbol.fontFamily
                                    font.pixelSize: 10
                                    color: Qt.rgba(1, 1, 1, 0.85)
                                }
                                Label {
                                    Layout.fillWidth: true
                                    Layout.minimumWidth: 0
                                    text: row.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: 10
                                    font.weight: Font.DemiBold
                                    color: Qt.rgba(1, 1, 1, 0.85)
                                }
                                Label {
                                    objectName: "homeSymbol"
                                    visible: row.homeSymbol !== ""
                                    text: visible ? Symbol.text(row.homeSymbol) : ""
                                    font.family: Symbol.fontFamily
                                    font.pixelSize: 8
                                    color: Qt.rgba(1, 1, 1, 0.4)
                                }
                            }
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
