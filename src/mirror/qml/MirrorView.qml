import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brimlet

// The mirror tab: the camera picture, mirrored, in a rounded 16:9 card, and
// under it the size picker, the lamp, its brightness and the background blur.
Item {
    id: root

    property NotchState notchState

    MirrorViewModel {
        id: mirror
        notchState: root.notchState
    }

    Component.onCompleted: mirror.shown()

    // Layer effects and button labels are components made apart from this
    // file's scope, so the tooling cannot see that they may read its ids.
    // qmllint disable unqualified

    Column {
        anchors.fill: parent
        spacing: 6

        Item {
            id: cardArea
            width: parent.width
            height: parent.height - controls.height - parent.spacing

            Item {
                id: cardSpace
                anchors.fill: parent
                anchors.leftMargin: 46
                anchors.rightMargin: 46
                anchors.topMargin: 22
                anchors.bottomMargin: 22

                // The card's shadow: its outline a little lower, blurred,
                // where shaders run; the software renderer draws none.
                Item {
                    id: cardShadow
                    objectName: "cardShadow"
                    readonly property real glowRadius: 10
                    anchors.fill: card
                    anchors.leftMargin: -glowRadius
                    anchors.rightMargin: -glowRadius
                    anchors.topMargin: 4 - glowRadius
                    anchors.bottomMargin: -4 - glowRadius
                    opacity: mirror.cardShadowOpacity
                    visible: opacity > 0 && GraphicsEffects.available
                    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                    layer.enabled: visible
                    layer.effect: BlurEffect {
                        radius: cardShadow.glowRadius
                    }

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: cardShadow.glowRadius
                        radius: 16
                        color: "black"
                    }
                }

                Item {
                    id: card
                    objectName: "card"
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * 16 / 9)
                    height: width * 9 / 16

                    // Over the lit lamp a faint white card would vanish, and the
                    // status on it with it: there the card is dark.
                    Rectangle {
                        objectName: "cardFill"
                        anchors.fill: parent
                        radius: 16
                        color: mirror.bulbs ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(1, 1, 1, 0.06)
                    }

                    // The live picture, mirrored, with rounded corners.
                    ArtworkItem {
                        id: livePicture
                        objectName: "livePicture"
                        anchors.fill: parent
                        radius: 16
                        visible: mirror.camera.ready && !mirror.liveHidden
                        image: mirror.camera.live  // qmllint disable type
                        transform: Scale {
                            origin.x: livePicture.width / 2
                            xScale: -1
                        }
                    }

                    ArtworkItem {
                        objectName: "stillPicture"
                        anchors.fill: parent
                        radius: 16
                        visible: mirror.camera.ready && hasImage
                        image: mirror.stillPicture  // qmllint disable type
                    }

                    ArtworkItem {
                        objectName: "blurredPicture"
                        anchors.fill: parent
                        radius: 16
                        visible: mirror.camera.ready && hasImage
                        image: mirror.blurredPicture  // qmllint disable type
                    }

                    Column {
                        objectName: "status"
                        visible: !mirror.camera.ready
                        anchors.centerIn: parent
                        spacing: 6

                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Symbol.text(mirror.statusSymbol)
                            font.family: Symbol.fontFamily
                            font.pixelSize: 22
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }
                        Label {
                            objectName: "statusText"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: mirror.statusText
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: Qt.rgba(1, 1, 1, 0.5)
                        }
                    }
                }
            }
        }

        RowLayout {
            id: controls
            objectName: "controls"
            x: 6
            width: parent.width - 12
            height: 22
            spacing: 6

            Rectangle {
                objectName: "sizePicker"
                implicitWidth: sizes.width + 4
                implicitHeight: sizes.height + 4
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.55)

                Row {
                    id: sizes
                    anchors.centerIn: parent
                    spacing: 1

                    Repeater {
                        model: mirror.sizes
                        NotchButton {
                            id: sizeButton
                            required property var modelData
                            objectName: "size-" + modelData.raw
                            label: Component {
                                Rectangle {
                                    implicitWidth: 20
                                    implicitHeight: 18
                                    radius: 9
                                    color: sizeButton.modelData.selected ? Qt.rgba(1, 1, 1, 0.9) : "transparent"
                                    Label {
                                        anchors.centerIn: parent
                                        text: sizeButton.modelData.label
                                        font.pixelSize: 9
                                        font.bold: true
                                        color: sizeButton.modelData.selected ? "black" : Qt.rgba(1, 1, 1, 0.85)
                                    }
                                }
                            }
                            onClicked: mirror.chooseSize(modelData.raw)
                        }
                    }
                }
                HelpTip {
                    text: "Wielkość lusterka"
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }

            NotchButton {
                id: lampButton
                objectName: "lampButton"
                hoverEnabled: true
                label: Component {
                    Rectangle {
                        implicitWidth: 26
                        implicitHeight: 20
                        radius: 10
                        color: mirror.lampFill
                        Label {
                            anchors.centerIn: parent
                            text: Symbol.text(mirror.lampSymbol)
                            font.family: Symbol.fontFamily
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: mirror.lampColor
                        }
                    }
                }
                HelpTip {
                    text: mirror.lampHelp
                }
                onClicked: mirror.toggleBulbs()
            }

            Rectangle {
                objectName: "brightness"
                visible: opacity > 0
                opacity: mirror.bulbs ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
                implicitWidth: brightnessRow.width + 16
                implicitHeight: 20
                radius: 10
                color: Qt.rgba(0, 0, 0, 0.55)

                Row {
                    id: brightnessRow
                    anchors.centerIn: parent
                    spacing: 4

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text("sun.min.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 8
                        color: Qt.rgba(1, 1, 1, 0.75)
                    }
                    MiniSlider {
                        objectName: "brightnessSlider"
                        anchors.verticalCenter: parent.verticalCenter
                        width: mirror.sliderWidth
                        from: 0.2
                        to: 1.0
                        value: mirror.lightLevel
                        onMoved: mirror.lightLevel = value
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text("sun.max.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 10
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                }
                HelpTip {
                    text: "Jasność lampy"
                }
            }

            NotchButton {
                id: blurButton
                objectName: "blurButton"
                visible: mirror.camera.ready
                hoverEnabled: true
                // Without a person segmentation the button is dimmed and says why.
                opacity: mirror.camera.blurAvailable ? 1 : 0.4
                label: Component {
                    Rectangle {
                        implicitWidth: blurRow.width + 16
                        implicitHeight: blurRow.height + 8
                        radius: height / 2
                        color: mirror.blur ? Qt.rgba(1, 1, 1, 0.9)
                                           : Qt.rgba(0, 0, 0, blurButton.hovered ? 0.75 : 0.55)
                        Row {
                            id: blurRow
                            anchors.centerIn: parent
                            spacing: 4
                            Label {
                                text: Symbol.text("person.and.background.dotted")
                                font.family: Symbol.fontFamily
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                color: mirror.blur ? "black" : "white"
                            }
                            Label {
                                objectName: "blurText"
                                visible: !mirror.smallSize
                                text: "Rozmyj tło"
                                font.pixelSize: 10
                                font.weight: Font.DemiBold
                                color: mirror.blur ? "black" : "white"
                            }
                        }
                    }
                }
                HelpTip {
                    text: mirror.blurUnavailableHelp
                    when: mirror.blurUnavailableHelp !== ""
                }
                onClicked: mirror.toggleBlur()
            }
        }
    }
    // qmllint enable unqualified
}
