import QtQuick
import QtQuick.Controls
import Brimlet

// The assistant widget: the captured text with where it came from, the four
// actions, and the panel with the result, the status or the hint, its
// language and copy buttons. Each time it comes on screen it takes a new
// selection or copy; while shown it carries out the assistant's translations.
Item {
    id: root

    AssistantWidgetModel {
        id: assistant
    }

    TranslationRunner {
        shown: root.visible
    }

    onVisibleChanged: if (visible) assistant.capture()
    Component.onCompleted: if (visible) assistant.capture()

    component HeaderButton: NotchButton {
        id: headerButton
        property string help
        width: 18
        height: 16
        pixelSize: 9
        labelColor: Qt.rgba(1, 1, 1, 0.6)
        HelpTip {
            text: headerButton.help
        }
    }

    component CapsuleButton: NotchButton {
        id: capsule

        property string caption
        property bool selected
        property color accent

        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: Component {
            Rectangle {
                radius: height / 2
                color: capsule.selected ? capsule.accent : Qt.rgba(1, 1, 1, 0.1)

                Row {
                    id: content
                    // The label fills the capsule, a point from its round
                    // ends.
                    readonly property real room: parent.width - 2
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, room)
                    spacing: 4
                    Label {
                        id: glyph
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text(capsule.symbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        color: capsule.selected ? "black" : "white"
                    }
                    Label {
                        objectName: "caption"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, content.room - glyph.width - content.spacing)
                        text: capsule.caption
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        elide: Text.ElideRight
                        color: capsule.selected ? "black" : "white"
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    Row {
        anchors.fill: parent
        spacing: 12

        Column {
            id: leftColumn
            width: 176
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Item {
                objectName: "header"
                width: parent.width
                height: 16

                Label {
                    id: originSymbol
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text(assistant.originSymbol)
                    font.family: Symbol.fontFamily
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: assistant.accent
                }
                Label {
                    objectName: "origin"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: originSymbol.right
                    anchors.leftMargin: 5
                    anchors.right: headerButtons.left
                    anchors.rightMargin: 5
                    text: assistant.originLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.75)
                }
                Row {
                    id: headerButtons
                    anchors.right: parent.right
                    height: parent.height
                    spacing: 5
                    HeaderButton {
                        objectName: "clear"
                        visible: assistant.clearShown
                        symbol: "trash"
                        help: "Usuń tekst i wynik"
                        onClicked: assistant.clear()
                    }
                    HeaderButton {
                        objectName: "paste"
                        symbol: "arrow.clockwise"
                        help: "Weź tekst ze schowka"
                        onClicked: assistant.paste()
                    }
                }
            }

            Item {
                width: parent.width
                height: Math.max(38, preview.implicitHeight)

                Label {
                    id: preview
                    objectName: "preview"
                    width: parent.width
                    text: assistant.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pixelSize: 10
                    color: Qt.rgba(1, 1, 1, 0.55)
                }
                Label {
                    objectName: "hint"
                    visible: assistant.text === ""
                    width: parent.width
                    text: assistant.emptyHint
                    wrapMode: Text.Wrap
                    font.pixelSize: 10
                    color: Qt.rgba(1, 1, 1, 0.4)
                }
            }

            Grid {
                objectName: "actions"
                columns: 2
                columnSpacing: 5
                rowSpacing: 5
                Repeater {
                    model: assistant.actions
                    // The delegate's required property makes it a bound component, which the
                    // tooling takes as unable to read this view's ids; on Qt 6.4 it still can.
                    // qmllint disable unqualified
                    delegate: CapsuleButton {
                        required property var modelData
                        objectName: "action-" + modelData.action
                        width: (leftColumn.width - 5) / 2
                        height: 22
                        symbol: modelData.symbol
                        caption: modelData.label
                        selected: assistant.selectedAction === modelData.action
                        accent: assistant.accent
                        onClicked: assistant.run(modelData.action)
                    }
                    // qmllint enable unqualified
                }
            }
        }

        Item {
            objectName: "panel"
            width: parent.width - leftColumn.width - parent.spacing
            height: parent.height

            Rectangle {
                anchors.fill: parent
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.06)
            }

            Column {
                objectName: "message"
                visible: assistant.panel === AssistantWidgetModel.Message
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 6
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Symbol.text("exclamationmark.bubble")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 18
                    color: "orange"
                }
                Label {
                    objectName: "messageText"
                    width: parent.width
                    text: assistant.message
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                    color: Qt.rgba(1, 1, 1, 0.75)
                }
            }

            ScrollView {
                id: resultScroll
                objectName: "result"
                visible: assistant.panel === AssistantWidgetModel.Result
                anchors.fill: parent
                anchors.leftMargin: 11
                anchors.rightMargin: 11
                anchors.topMargin: 30
                anchors.bottomMargin: 9
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                TextEdit {
                    objectName: "resultText"
                    // The view's width, not the content's: the text wraps
                    // there and scrolls down.
                    width: resultScroll.availableWidth
                    text: assistant.result
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font.pointSize: 11.5 * 72 / 96
                    color: "white"
                }
            }

            Column {
                objectName: "busy"
                visible: assistant.panel === AssistantWidgetModel.Busy
                anchors.centerIn: parent
                spacing: 6
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 16
                    height: 16
                    // The plain style's padding leaves a dot of a spinner at
                    // this size, and its dark colour vanishes on the panel.
                    padding: 0
                    palette.dark: Qt.rgba(1, 1, 1, 0.85)
                    running: parent.visible
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: assistant.busyText
                    font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }

            Column {
                objectName: "idle"
                visible: assistant.panel === AssistantWidgetModel.Idle
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 6
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Symbol.text("sparkles")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 20
                    color: assistant.accent
                }
                Label {
                    width: parent.width
                    text: assistant.idleText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pointSize: 10.5 * 72 / 96  // 10.5 device-independent pixels
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
            }

            Row {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 6
                spacing: 4

                NotchButton {
                    id: languageButton
                    objectName: "language"
                    visible: assistant.languageShown
                    height: 18
                    width: languageText.advanceWidth + 12
                    text: assistant.languageLabel
                    HelpTip {
                        text: "Język tłumaczenia"
                    }
                    onClicked: assistant.cycleTarget()
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, 0.12)
                            Label {
                                anchors.centerIn: parent
                                text: languageButton.text
                                font.pixelSize: 9
                                font.weight: Font.Black
                                color: Qt.rgba(1, 1, 1, 0.85)
                            }
                        }
                    }
                    // qmllint enable unqualified
                    TextMetrics {
                        id: languageText
                        text: assistant.languageLabel
                        font.pixelSize: 9
                        font.weight: Font.Black
                    }
                }

                NotchButton {
                    id: copyButton
                    objectName: "copy"
                    visible: assistant.copyShown
                    width: 22
                    height: 18
                    symbol: assistant.copied ? "checkmark" : "doc.on.doc"
                    HelpTip {
                        text: "Kopiuj wynik"
                    }
                    onClicked: assistant.copy()
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, 0.12)
                            Label {
                                anchors.centerIn: parent
                                text: Symbol.text(copyButton.symbol)
                                font.family: Symbol.fontFamily
                                font.pixelSize: 9
                                font.bold: true
                                color: assistant.copied ? assistant.accent : Qt.rgba(1, 1, 1, 0.85)
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
}
