import QtQuick
import QtQuick.Controls
import Brimlet

// The PDF tools: the chosen files, the four operations, and the result with
// a way to the new file.
Column {
    id: root

    spacing: 7

    component ActionTile: NotchButton {
        id: tile
        property string title
        property bool bright
        width: 100
        height: 48
        enabled: bright && !PDFTools.busy
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: CompanionStyle.revision >= 0 ? CompanionStyle.tileRadius(10, 1000) : 10
                color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.324, 0.09) : "white"
            }
        }
        // qmllint enable unqualified
        Column {
            anchors.centerIn: parent
            width: parent.width - 8
            spacing: 3
            opacity: tile.bright ? 1 : 0.35
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: Symbol.text(tile.symbol)
                font.family: Symbol.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
            }
            Label {
                objectName: "actionTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: tile.title
                textFormat: Text.PlainText
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 7.6 * 72 / 96
                font.pointSize: 9.5 * 72 / 96
                font.bold: true
                color: "white"
            }
        }
    }

    Row {
        spacing: 6
        ChipButton {
            objectName: "choose"
            symbol: "doc.badge.plus"
            title: qsTr("Wybierz PDF…")
            selected: PDFTools.fileCount === 0
            onClicked: PDFTools.chooseFiles()
        }
        Label {
            objectName: "summary"
            visible: PDFTools.fileCount > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, root.width - x)
            text: PDFTools.summary
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    Row {
        spacing: 6
        ActionTile {
            objectName: "merge"
            symbol: "doc.on.doc.fill"
            title: qsTr("Połącz")
            bright: PDFTools.fileCount >= 2
            onClicked: PDFTools.merge()
        }
        ActionTile {
            objectName: "copyText"
            symbol: "text.quote"
            title: qsTr("Tekst do schowka")
            bright: PDFTools.fileCount >= 1
            onClicked: PDFTools.copyText()
        }
        ActionTile {
            objectName: "compress"
            symbol: "arrow.down.right.and.arrow.up.left"
            title: qsTr("Zmniejsz")
            bright: PDFTools.fileCount >= 1
            onClicked: PDFTools.compress()
        }
        ActionTile {
            objectName: "rotate"
            symbol: "rotate.right"
            title: qsTr("Obróć 90°")
            bright: PDFTools.fileCount >= 1
            onClicked: PDFTools.rotate()
        }
    }

    Row {
        spacing: 6
        Label {
            objectName: "result"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - (reveal.visible ? reveal.width + 6 : 0))
            text: PDFTools.message !== "" ? PDFTools.message
                  : qsTr("Wybierz jeden albo kilka PDF – nowe pliki zapiszę obok oryginałów.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pointSize: 9.5 * 72 / 96
            font.weight: Font.DemiBold
            color: PDFTools.message !== "" ? Accent.color : Qt.rgba(1, 1, 1, 0.45)
        }
        ChipButton {
            id: reveal
            objectName: "reveal"
            visible: PDFTools.hasOutput
            anchors.verticalCenter: parent.verticalCenter
            symbol: "folder"
            title: qsTr("Pokaż w menedżerze plików")
            onClicked: PDFTools.reveal()
        }
    }
}
