import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch's card of a USB device or display that came or went.
Item {
    id: root

    property NotchState notchState
    property string name: ""
    property string vendor: ""
    property string category: "generic"
    property var detail: undefined
    property bool connected: true
    property bool appeared: false

    DeviceCardModel {
        id: card
        notchState: root.notchState
        name: root.name
        vendor: root.vendor
        category: root.category
        detail: root.detail
        connected: root.connected
    }

    // The tile springs from 60 % to full size once the card is on screen.
    Component.onCompleted: appear.start()
    SequentialAnimation {
        id: appear
        PauseAnimation { duration: 50 }
        // The tooling reads a script as a binding.
        ScriptAction { script: root.appeared = true }  // qmllint disable type
    }

    Row {
        anchors.top: parent.top
        anchors.topMargin: card.topInset
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        spacing: 12

        Item {
            objectName: "iconTile"
            width: 42
            height: 38
            anchors.verticalCenter: parent.verticalCenter
            scale: root.appeared ? 1.0 : 0.6
            Behavior on scale {
                NumberAnimation { duration: card.appearDuration; easing: card.appearEasing }
            }

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Qt.rgba(1, 1, 1, 0.08)
            }
            GradientSymbol {
                objectName: "symbol"
                anchors.centerIn: parent
                symbol: card.symbol
                pixelSize: 21
                topColor: card.gradientTop
                bottomColor: card.gradientBottom
                opacity: card.symbolOpacity
            }
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            width: parent.width - 42 - 12 - (checkmark.visible ? checkmark.width + 12 + 4 : 4)

            Label {
                objectName: "nameText"
                width: parent.width
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: "white"
                font.pointSize: 12.5 * 72 / 96  // 12.5 device-independent pixels
                font.weight: Font.DemiBold
            }
            Label {
                objectName: "subtitleText"
                visible: root.connected
                width: parent.width
                text: card.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Qt.rgba(1, 1, 1, 0.55)
                font.pixelSize: 10
                font.weight: Font.Medium
            }
            Row {
                objectName: "removedLabel"
                visible: !root.connected
                spacing: 3
                GradientSymbol {
                    objectName: "removedSymbol"
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "minus.circle.fill"
                    pixelSize: 10
                    topColor: Qt.rgba(1, 1, 1, 0.55)
                    bottomColor: topColor
                }
                Label {
                    objectName: "removedText"
                    text: card.removedText
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.55)
                    font.pixelSize: 10
                    font.weight: Font.Medium
                }
            }
        }

        GradientSymbol {
            id: checkmark
            objectName: "checkmark"
            visible: root.connected
            anchors.verticalCenter: parent.verticalCenter
            symbol: "checkmark.circle.fill"
            pixelSize: 15
            topColor: "#34c759"
            bottomColor: topColor
        }
    }
}
