import QtQuick
import QtQuick.Controls
import Brimlet

// The clipboard widget: a strip of cards, newest at the left, one per entry
// of the clipboard history, and the button that clears the history; a short
// hint while the history is empty; under them, why the history may not come
// back whole at the next start.
Item {
    id: root

    ClipboardViewModel {
        id: clipboard
    }

    Column {
        objectName: "emptyHint"
        anchors.centerIn: parent
        visible: clipboard.empty
        spacing: 6
        opacity: 0.5

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Symbol.text("doc.on.clipboard")
            font.family: Symbol.fontFamily
            font.pixelSize: 24
            color: "white"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: clipboard.emptyTitle
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: "white"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: clipboard.emptyHint
            font.pixelSize: 11
            color: "white"
            opacity: 0.7
        }
    }

    // The index of image files could not be written: the newest may be
    // missing at the next start until a retry succeeds.
    Label {
        id: problemLine
        objectName: "indexProblem"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: text !== ""
        text: clipboard.problem
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 10
        color: "#ff9f0a"
        // The whole reason, where the line cuts it short.
        HelpTip {
            text: problemLine.text
            when: problemLine.truncated
        }

    }

    Loader {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: problemLine.visible ? problemLine.top : parent.bottom
        anchors.bottomMargin: problemLine.visible ? 4 : 0
        active: !clipboard.empty
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        sourceComponent: Item {
            Flickable {
                id: strip
                objectName: "strip"
                anchors.left: parent.left
                anchors.right: clearButton.left
                anchors.rightMargin: 12
                height: parent.height
                clip: true
                contentWidth: cards.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds

                // Every time the strip comes into view.
                Component.onCompleted: clipboard.stripAppeared()
                onVisibleChanged: if (visible) clipboard.stripAppeared()

                Row {
                    id: cards
                    height: strip.height
                    spacing: 8

                    Repeater {
                        id: repeater
                        model: clipboard
                        delegate: ClipCard {
                            objectName: "card"
                            width: 150
                            height: cards.height
                            preview: model.preview
                            thumbnail: model.thumbnail
                            hasThumbnail: model.hasThumbnail
                            caption: model.caption
                            copied: model.copied
                            draggable: model.draggable
                            dragData: model.dragData
                            tooltip: clipboard.cardTooltip
                            tipBounds: root
                            onClicked: clipboard.copyItem(index)
                            onDeleteRequested: clipboard.deleteEntry(index)
                        }
                    }
                }

                Connections {
                    target: clipboard
                    function onScrollRequested(row) {
                        const card = repeater.itemAt(row)
                        if (card)
                            strip.contentX = Math.max(0, Math.min(card.x, strip.contentWidth - strip.width))
                    }
                }
            }

            NotchButton {
                id: clearButton
                objectName: "clearButton"
                anchors.right: parent.right
                width: 74
                height: parent.height
                onClicked: clipboard.clearHistory()
                background: Rectangle {
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.08)
                }
                label: Component {
                    Item {
                        opacity: 0.85

                        Column {
                            anchors.centerIn: parent
                            spacing: 4

                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: Symbol.text("trash")
                                font.family: Symbol.fontFamily
                                font.pixelSize: 15
                                color: "white"
                            }
                            Label {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: clipboard.clearTitle
                                font.pixelSize: 10
                                font.weight: Font.Medium
                                color: "white"
                            }
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
