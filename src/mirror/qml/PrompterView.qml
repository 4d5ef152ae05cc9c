import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// The prompter tab: the script in an editor or scrolling upward in the
// reading area, the speed and size controls under it, and the play, restart
// and edit buttons beside it.
Item {
    id: root

    property NotchState notchState

    PrompterViewModel {
        id: prompter
        notchState: root.notchState
    }

    // The inline components below read this view's ids, which the tooling
    // cannot see from an inline component's own scope.
    // qmllint disable unqualified
    component SmallButton: NotchButton {
        id: small
        property string glyph
        property string help
        hoverEnabled: true
        label: Component {
            Label {
                width: 22
                height: 18
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: Symbol.text(small.glyph)
                font.family: Symbol.fontFamily
                font.pixelSize: 11
                color: Qt.rgba(1, 1, 1, 0.7)
            }
        }
        HelpTip {
            text: small.help
        }
    }

    component PrompterButton: NotchButton {
        id: big
        property string glyph
        property string help
        width: 74
        hoverEnabled: true
        label: Component {
            Rectangle {
                objectName: "buttonFill"
                radius: 11
                color: Qt.rgba(1, 1, 1, big.hovered ? 0.16 : 0.08)
                Label {
                    anchors.centerIn: parent
                    text: Symbol.text(big.glyph)
                    font.family: Symbol.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
        }
        HelpTip {
            text: big.help
        }
    }

    component Readout: Label {
        height: 18
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.7)
    }
    // qmllint enable unqualified

    Row {
        anchors.fill: parent
        spacing: 12

        Column {
            id: main
            width: parent.width - side.width - parent.spacing
            height: parent.height
            spacing: 6

            Rectangle {
                id: textArea
                objectName: "textArea"
                width: parent.width
                height: parent.height - controls.height - parent.spacing
                radius: 16
                color: Qt.rgba(1, 1, 1, 0.06)

                Flickable {
                    id: editorScroll
                    objectName: "editor"
                    visible: prompter.editing
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    TextArea.flickable: TextArea {
                        id: editor
                        objectName: "editorText"
                        text: prompter.text
                        onTextChanged: prompter.text = text
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        font.pixelSize: 13
                        color: "white"
                        padding: 8
                        background: null
                    }
                }

                Label {
                    objectName: "emptyHint"
                    visible: prompter.editing && prompter.text === ""
                    x: 13
                    y: 8
                    text: "Wklej lub wpisz tekst do czytania…"
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Qt.rgba(1, 1, 1, 0.35)
                }

                // The script fades in at the area's foot and out at its top,
                // painted so on every scene graph.
                PrompterScript {
                    id: script
                    objectName: "script"
                    anchors.fill: parent
                    visible: !prompter.editing
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 44 - prompter.offset
                    text: prompter.text
                    font.pixelSize: prompter.fontSize
                    font.weight: Font.Medium
                    color: "white"
                    lineHeight: metrics.height + prompter.fontSize * 0.28

                    FontMetrics {
                        id: metrics
                        font: script.font
                    }

                    // The script's height is measured only while it is read,
                    // so the editor keeps the last one.
                    Binding {
                        target: prompter
                        property: "textHeight"
                        value: script.contentHeight
                        when: script.visible
                        restoreMode: Binding.RestoreNone
                    }
                }
            }

            Row {
                id: controls
                objectName: "controls"
                x: 4
                width: parent.width - 8
                height: 18
                spacing: 8

                SmallButton {
                    objectName: "slowerButton"
                    glyph: "tortoise.fill"
                    help: "Wolniej"
                    onClicked: prompter.adjustSpeed(-15)
                }
                MiniSlider {
                    objectName: "speedSlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(40, controls.width - 22 * 4 - 30 - 1 - 16 - controls.spacing * 7)
                    from: 10
                    to: 160
                    value: prompter.speed
                    tint: Accent.color
                    onMoved: prompter.speed = value
                }
                SmallButton {
                    objectName: "fasterButton"
                    glyph: "hare.fill"
                    help: "Szybciej"
                    onClicked: prompter.adjustSpeed(15)
                }
                Readout {
                    objectName: "speedReadout"
                    width: 30
                    horizontalAlignment: Text.AlignRight
                    text: prompter.speedText
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 12
                    color: Qt.rgba(1, 1, 1, 0.15)
                }
                SmallButton {
                    objectName: "smallerButton"
                    glyph: "textformat.size.smaller"
                    help: "Mniejsza czcionka"
                    onClicked: prompter.adjustFontSize(-2)
                }
                Readout {
                    objectName: "sizeReadout"
                    width: 16
                    horizontalAlignment: Text.AlignHCenter
                    text: prompter.fontSizeText
                }
                SmallButton {
                    objectName: "largerButton"
                    glyph: "textformat.size.larger"
                    help: "Większa czcionka"
                    onClicked: prompter.adjustFontSize(2)
                }
            }
        }

        Column {
            id: side
            width: 74
            height: parent.height
            spacing: 6

            PrompterButton {
                objectName: "playButton"
                height: (side.height - 2 * side.spacing) / 3
                glyph: prompter.playSymbol
                help: prompter.playHelp
                onClicked: prompter.togglePlay()
            }
            PrompterButton {
                objectName: "restartButton"
                height: (side.height - 2 * side.spacing) / 3
                glyph: "backward.end.fill"
                help: "Od początku"
                onClicked: prompter.restart()
            }
            PrompterButton {
                objectName: "editButton"
                height: (side.height - 2 * side.spacing) / 3
                glyph: prompter.editSymbol
                help: "Edytuj"
                onClicked: prompter.toggleEdit()
            }
        }
    }
}
