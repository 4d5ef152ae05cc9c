import QtQuick
import QtQuick.Controls
import Brimlet

// The video in front: its thumbnail (dragged out as its largest picture's
// address), its position, length and speed, and its short link, the link at
// the current moment and its picture copied. The buttons stand under both,
// whole on one line across the panel.
Column {
    id: root

    spacing: 6

    VideoPanelModel {
        id: video
    }

    Row {
        id: top
        width: root.width
        spacing: 12

        Item {
            id: thumbnail
            objectName: "thumbnail"
            visible: video.hasVideo
            width: 140
            height: 79

            // A drag carries the largest picture's address.
            Drag.active: drag.active
            Drag.dragType: Drag.Automatic
            Drag.supportedActions: Qt.CopyAction
            Drag.mimeData: ExportFileActions.dragData(video.dragAddress)
            HelpTip {
                text: qsTr("Przeciągnij miniaturę albo skopiuj ją przyciskiem")
                when: !drag.active
            }

            DragHandler {
                id: drag
                target: null
            }

            Rectangle {
                anchors.fill: parent
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.08)
                visible: !picture.hasImage
            }
            ArtworkItem {
                id: picture
                objectName: "picture"
                anchors.fill: parent
                visible: hasImage
                // QImage has no QML type the tooling knows.
                image: video.thumbnail  // qmllint disable type
                radius: 8
            }
        }

        Column {
            id: info
            width: root.width - (thumbnail.visible ? thumbnail.width + top.spacing : 0)
            spacing: 6

            Label {
                objectName: "title"
                width: info.width
                text: video.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: 12.5 * 72 / 96
                font.bold: true
                color: "white"
            }

            Label {
                objectName: "noVideo"
                visible: !video.hasVideo
                width: info.width
                text: qsTr("Otwórz film na YouTube – pasek i pad mają już skróty odtwarzacza")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: 10.5 * 72 / 96
                color: Qt.rgba(1, 1, 1, 0.55)
            }

            Label {
                objectName: "status"
                visible: video.hasVideo && video.statusText !== ""
                text: video.statusText
                textFormat: Text.PlainText
                font.pointSize: 10.5 * 72 / 96
                font.bold: true
                color: Accent.color
            }

            CopiedLine {
                visible: video.hasVideo && label !== ""
                width: info.width
                label: video.copied
            }

            Label {
                objectName: "hint"
                visible: video.hasVideo && video.copied === "" && video.hint !== ""
                width: info.width
                text: video.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                // The way to give the panel the video's time, whole: it has
                // room below the title for three lines.
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pointSize: 9.5 * 72 / 96
                font.weight: Font.DemiBold
                color: "orange"
            }
        }
    }

    ChipRow {
        objectName: "buttons"
        visible: video.hasVideo
        room: root.width
        ChipButton {
            objectName: "copyLink"
            symbol: "link"
            title: qsTr("Kopiuj link")
            onClicked: video.copyLink()
        }
        ChipButton {
            objectName: "copyMoment"
            symbol: "clock.arrow.circlepath"
            title: qsTr("Link z tym momentem")
            onClicked: video.copyMomentLink()
        }
        ChipButton {
            objectName: "copyThumbnail"
            symbol: "photo"
            title: qsTr("Kopiuj miniaturę")
            onClicked: video.copyThumbnail()
        }
    }
}
