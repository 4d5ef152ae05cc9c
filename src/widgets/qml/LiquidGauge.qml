import QtQuick
import QtQuick.Controls
import Brimlet

// The liquid style of a gauge: a glass tank in which the liquid stands at the
// reading, its waves sliding and bubbles rising unless the desktop asks for
// less motion; the symbol at the top, the detail line and the percent at
// the bottom.
Item {
    id: gauge

    property real value
    property color gaugeColor: "white"
    property string icon
    property string help
    // Empty for none.
    property string detail

    LiquidLayerView {
        objectName: "liquidTank"
        anchors.fill: parent
        level: GaugeStyleSetting.liquidLevel(gauge.value)
        color: gauge.gaugeColor
        animated: !ReduceMotionSetting.on
    }

    Label {
        objectName: "gaugeIcon"
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        text: Symbol.text(gauge.icon)
        font.family: Symbol.fontFamily
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Qt.rgba(1, 1, 1, 0.75)
    }

    // The texts with a dark shadow one point under them, readable on any
    // liquid.
    Column {
        objectName: "percentStack"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 9
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Label {
            objectName: "detailLine"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: gauge.detail.length > 0
            text: gauge.detail
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.9)
            style: Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.45)
        }
        Label {
            objectName: "percentLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: GaugeStyleSetting.percentText(gauge.value)
            font.pixelSize: 13
            font.bold: true
            color: "white"
            style: Text.Raised
            styleColor: Qt.rgba(0, 0, 0, 0.45)
        }
    }

    HelpTip {
        text: gauge.help
        when: gauge.help.length > 0
    }
}
