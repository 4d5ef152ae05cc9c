import QtQuick
import QtQuick.Controls
import Brimlet

// The quick-translation card under the collapsed notch: the language pair
// with the copy and close buttons, then the result, the waiting row or the
// error.
Item {
    id: root

    property NotchState notchState

    TranslationCardModel {
        id: card
        notchState: root.notchState
    }

    // The translation runs while the card is on screen.
    QuickTranslationRunner {
        shown: root.visible
    }

    Column {
        x: 18
        y: card.topPadding
        width: parent.width - 36
        spacing: 6

        Item {
            objectName: "header"
            width: parent.width
            height: 18

            Row {
                height: parent.height
                spacing: 6
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("character.bubble.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 11
                    color: card.accent
                }
                Label {
                    objectName: "languages"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.languageLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Black
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
            }
            Row {
                anchors.right: parent.right
                height: parent.height
                spacing: 6
                AbstractButton {
                    objectName: "copy"
                    visible: card.result !== ""
                    width: 22
                    height: 18
                    contentItem: Label {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: Symbol.text(card.copySymbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 10
                        font.bold: true
                        color: card.copied ? card.accent : Qt.rgba(1, 1, 1, 0.75)
                    }
                    background: null
                    HelpTip {
                        text: card.copyHelp
                    }
                    onClicked: card.copy()
                }
                AbstractButton {
                    objectName: "close"
                    width: 18
                    height: 18
                    contentItem: Label {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: Symbol.text("xmark.circle.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 15
                        color: Qt.rgba(1, 1, 1, 0.55)
                    }
                    background: null
                    HelpTip {
                        text: card.closeHelp
                    }
                    onClicked: card.close()
                }
            }
        }

        Item {
            objectName: "body"
            width: parent.width
            height: card.bodyHeight
            clip: true

            Label {
                objectName: "failed"
                visible: card.body === TranslationCardModel.Failed
                width: parent.width
                text: card.failedText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 11
                color: "orange"
            }
            Flickable {
                objectName: "result"
                visible: card.body === TranslationCardModel.Result
                anchors.fill: parent
                contentHeight: resultText.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                TextEdit {
                    id: resultText
                    width: parent.width
                    text: card.result
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: card.resultFont
                    color: "white"
                }
            }
            Row {
                objectName: "waiting"
                visible: card.body === TranslationCardModel.Waiting
                height: parent.height
                spacing: 6
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    // The plain style's padding leaves a dot of a spinner at
                    // this size, and its dark colour vanishes on the card.
                    padding: 0
                    palette.dark: Qt.rgba(1, 1, 1, 0.85)
                    running: parent.visible
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.waitingText
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }
        }
    }
}
