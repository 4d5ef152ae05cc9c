import QtQuick
import QtQuick.Controls
import Brimlet

// The page in front: its title and address, copied as a link or as a
// Markdown link, its QR code to scan with a phone, and its reading time.
Row {
    id: root

    spacing: 12

    PagePanelModel {
        id: page
    }

    Column {
        id: info
        width: root.width - (qr.visible ? qr.width + root.spacing : 0)
        spacing: 6

        Label {
            objectName: "problem"
            visible: page.problem !== ""
            width: info.width
            text: page.problem
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font.pointSize: 10.5 * 72 / 96
            font.weight: Font.DemiBold
            color: "orange"
        }

        Label {
            objectName: "openHint"
            visible: page.problem === "" && !page.hasPage
            text: page.pageBusy ? qsTr("Czytam stronę…") : qsTr("Otwórz stronę w przeglądarce")
            textFormat: Text.PlainText
            font.pointSize: 11 * 72 / 96
            color: Qt.rgba(1, 1, 1, 0.55)
        }

        Column {
            objectName: "pageInfo"
            visible: page.problem === "" && page.hasPage
            width: info.width
            spacing: 6

            Label {
                objectName: "title"
                width: info.width
                text: page.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: 12.5 * 72 / 96
                font.bold: true
                color: "white"
            }
            Label {
                objectName: "url"
                width: info.width
                text: page.url
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.family: "monospace"
                font.pointSize: 9.5 * 72 / 96
                font.weight: Font.Medium
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            Row {
                spacing: 5
                ChipButton {
                    objectName: "copyLink"
                    symbol: "link"
                    title: qsTr("Kopiuj link")
                    onClicked: page.copyLink()
                }
                ChipButton {
                    objectName: "copyMarkdown"
                    symbol: "text.badge.plus"
                    title: qsTr("Jako Markdown")
                    onClicked: page.copyMarkdown()
                }
                ChipButton {
                    objectName: "toggleQR"
                    symbol: "qrcode"
                    title: page.showQR ? qsTr("Ukryj QR") : qsTr("Kod QR")
                    onClicked: page.toggleQR()
                }
            }
            // Beside the button the reading text, else the copy confirmation:
            // what does not fit there goes to a line of its own below, and
            // the confirmation takes the room the reading text leaves there.
            Item {
                id: readingRow
                objectName: "readingRow"
                width: info.width
                height: Math.max(readingButton.height, reading.visible ? reading.y + reading.height : 0,
                                 copiedLine.visible ? copiedLine.y + copiedLine.height : 0)
                readonly property real beside: readingButton.width + 6
                readonly property real below: readingButton.height + 6
                readonly property bool readingBeside: beside + reading.implicitWidth <= width
                readonly property bool copiedBeside: !reading.visible || readingBeside
                    ? beside + (reading.visible ? reading.width + 6 : 0) + copiedLine.implicitWidth <= width
                    : beside + copiedLine.implicitWidth <= width

                ChipButton {
                    id: readingButton
                    objectName: "readingTime"
                    symbol: "book"
                    title: qsTr("Czas czytania")
                    onClicked: page.countReadingTime()
                }
                Label {
                    id: reading
                    objectName: "reading"
                    visible: page.readingText !== ""
                    x: readingRow.readingBeside ? readingRow.beside : 0
                    y: readingRow.readingBeside ? 0 : readingRow.below
                    width: Math.min(implicitWidth, readingRow.width - x)
                    height: 20
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    text: page.readingText
                    textFormat: Text.PlainText
                    font.pointSize: 10.5 * 72 / 96
                    font.bold: true
                    color: page.readingCut ? "orange" : "white"
                }
                CopiedLine {
                    id: copiedLine
                    x: !readingRow.copiedBeside ? 0
                       : reading.visible && readingRow.readingBeside ? reading.x + reading.width + 6
                       : readingRow.beside
                    y: readingRow.copiedBeside ? 0
                       : reading.visible && !readingRow.readingBeside ? reading.y + reading.height + 6
                       : readingRow.below
                    width: Math.min(implicitWidth, readingRow.width - x)
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    label: page.copied
                }
            }
        }
    }

    Column {
        id: qr
        objectName: "qr"
        visible: page.showQR && page.hasPage && qrCode.hasImage
        spacing: 3

        Rectangle {
            width: 92
            height: 92
            radius: 6
            color: "white"
            ArtworkItem {
                id: qrCode
                objectName: "qrCode"
                // A white border the reader needs around the code.
                anchors.fill: parent
                anchors.margins: 5
                image: page.qrImage  // qmllint disable type
                stretch: true
                // Hard module edges scan best.
                smooth: false
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Zeskanuj telefonem")
            textFormat: Text.PlainText
            font.pointSize: 8.5 * 72 / 96
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
