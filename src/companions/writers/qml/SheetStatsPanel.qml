pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// Statistics of the copied spreadsheet cells; a click on a value copies it.
Column {
    id: root

    spacing: 6
    // The open notch keeps its views while it is closed: the copied cells
    // are counted each time the panel comes on screen, not only when made.
    onVisibleChanged: if (visible) sheet.countClipboard()

    SheetStatsPanelModel {
        id: sheet
    }

    readonly property bool hasNumbers: sheet.tiles.length > 0

    GreyCaption {
        objectName: "caption"
        text: root.hasNumbers ? qsTr("Skopiowane komórki")
                              : qsTr("Skopiuj komórki (Ctrl+C), a policzę je tutaj")
    }

    Grid {
        objectName: "tiles"
        visible: root.hasNumbers
        columns: 3
        columnSpacing: 6
        rowSpacing: 6

        Repeater {
            model: sheet.tiles
            Column {
                id: tile
                required property var modelData
                objectName: "tile-" + modelData.title
                width: 96
                HelpTip {
                    text: qsTr("Kliknij, żeby skopiować")
                }
                TapHandler {
                    onTapped: sheet.copyValue(tile.modelData.value)
                }
                Label {
                    text: tile.modelData.title
                    textFormat: Text.PlainText
                    font.pointSize: 8.5 * 72 / 96
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.45)
                }
                Label {
                    objectName: "value"
                    width: 96
                    text: tile.modelData.value
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    font.pixelSize: 14
                    font.bold: true
                    color: "white"
                }
            }
        }
        Column {
            width: 96
            Label {
                text: qsTr("Liczby / komórki")
                textFormat: Text.PlainText
                font.pointSize: 8.5 * 72 / 96
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.45)
            }
            Label {
                objectName: "count"
                text: sheet.countText
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.bold: true
                color: "white"
            }
        }
    }

    Label {
        objectName: "hint"
        visible: !root.hasNumbers
        width: root.width
        text: qsTr("Działa z każdym arkuszem: LibreOffice Calc, OnlyOffice, Excel, Google Sheets.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: 10.5 * 72 / 96
        color: Qt.rgba(1, 1, 1, 0.55)
    }

    Row {
        spacing: 6
        ChipButton {
            objectName: "countClipboard"
            symbol: "doc.on.clipboard"
            title: qsTr("Policz schowek")
            selected: true
            onClicked: sheet.countClipboard()
        }
        Label {
            objectName: "copied"
            visible: sheet.copied !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Skopiowano: %1").arg(sheet.copied)
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.weight: Font.DemiBold
            color: Accent.color
        }
    }
}
