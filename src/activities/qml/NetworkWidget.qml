import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The network widget of the widget board: the link in use, the download and
// upload rates and a line of the recent download rate. The network is
// sampled only while the widget is visible.
Item {
    id: root

    NetworkWidgetModel {
        id: net
        active: root.visible
    }

    component RateRow: Row {
        property string symbolName
        property color symbolColor
        property string rate
        spacing: 5

        Label {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text(parent.symbolName)
            font.family: Symbol.fontFamily
            font.pixelSize: 10
            font.weight: Font.Black
            color: parent.symbolColor
        }
        Label {
            objectName: "rate"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - icon.width - parent.spacing
            height: 22
            verticalAlignment: Text.AlignVCenter
            text: parent.rate
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            color: "white"
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12  // 0.7 of its size
            maximumLineCount: 1
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 6

        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: 5

            Label {
                objectName: "linkSymbol"
                property string symbolName: net.symbol
                text: Symbol.text(symbolName)
                font.family: Symbol.fontFamily
                font.pixelSize: 10
                font.bold: true
                color: net.symbolColor
            }
            Label {
                objectName: "linkName"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: net.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.85)
            }
            Item { Layout.minimumWidth: 2 }
            Rectangle {
                objectName: "vpnBadge"
                visible: net.vpn
                implicitWidth: badge.implicitWidth + 10
                implicitHeight: badge.implicitHeight + 4
                radius: height / 2
                color: net.vpnColor

                Row {
                    id: badge
                    anchors.centerIn: parent
                    spacing: 2
                    Label {
                        text: Symbol.text("lock.shield.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        color: "black"
                    }
                    Label {
                        text: net.vpnText
                        font.pixelSize: 9
                        font.weight: Font.Black
                        color: "black"
                    }
                }
            }
        }

        RateRow {
            objectName: "download"
            Layout.fillWidth: true
            symbolName: "arrow.down"
            symbolColor: net.accent
            rate: net.downText
        }
        RateRow {
            objectName: "upload"
            Layout.fillWidth: true
            symbolName: "arrow.up"
            symbolColor: net.uploadColor
            rate: net.upText
        }

        SparklineItem {
            objectName: "sparkline"
            Layout.fillWidth: true
            Layout.fillHeight: true
            values: net.history
            color: net.accent
        }
    }
}
