import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// One gauge as a card in one of the styles other than liquid: the symbol on
// top, the style's graphic and, below it, the detail line and the percent.
// The digital style writes its number inside the graphic instead.
Rectangle {
    id: card

    property string style
    property real value
    property color gaugeColor: "white"
    property string icon
    property string help
    // Empty for none.
    property string detail

    readonly property bool digital: GaugeStyleSetting.resolve(style) === "digital"

    radius: 14
    color: Qt.rgba(1, 1, 1, 0.06)
    border.color: Qt.rgba(1, 1, 1, 0.08)
    border.width: 1

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        spacing: 4

        Label {
            objectName: "gaugeIcon"
            Layout.alignment: Qt.AlignHCenter
            text: Symbol.text(card.icon)
            font.family: Symbol.fontFamily
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.75)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            GaugeGraphic {
                id: graphic
                objectName: "gaugeGraphic"
                anchors.fill: parent
                anchors.margins: -margin
                // Glows and all, one picture composited with the card.
                layer.enabled: true
                style: card.style
                color: card.gaugeColor
                number: GaugeStyleSetting.percentNumber(card.value)
                detail: card.detail
                fraction: GaugeStyleSetting.shownFraction(card.value)
                Behavior on fraction {
                    NumberAnimation {
                        duration: GaugeStyleSetting.fractionDuration
                        easing: GaugeStyleSetting.fractionEasing
                    }
                }
            }
        }

        Column {
            objectName: "percentStack"
            Layout.alignment: Qt.AlignHCenter
            visible: !card.digital
            spacing: 0

            Label {
                objectName: "detailLine"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.detail.length > 0
                text: card.detail
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.75)
            }
            Label {
                objectName: "percentLine"
                anchors.horizontalCenter: parent.horizontalCenter
                text: GaugeStyleSetting.percentText(card.value)
                font.pixelSize: 13
                font.bold: true
                color: "white"
            }
        }
    }

    HelpTip {
        text: card.help
        when: card.help.length > 0
    }
}
