pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The tear-off page of one day in a paper skin: the almanac header (day
// counter, sun and moon times once the place is known, month, year and
// zodiac sign), the big day number, the weekday, the name days and a saying.
// Sizes are in points; texts take the skin's font design, the day number
// its own face.
CalendarPaperSheet {
    id: card

    property date date

    CalendarCardModel {
        id: page
        date: card.date
        skin: card.skin
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.preferredHeight: 9
        }

        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            Layout.leftMargin: 6
            Layout.rightMargin: 6
            Layout.topMargin: 3
            spacing: 4

            Column {
                objectName: "leftColumn"
                Layout.preferredWidth: 50
                Layout.alignment: Qt.AlignTop
                spacing: 1

                Label {
                    objectName: "dayOfYear"
                    text: page.dayOfYear
                    font.family: page.pageFontFamily
                    font.pointSize: 7.5 * 0.75
                    font.weight: Font.DemiBold
                    color: page.inkColor
                }
                Repeater {
                    model: card.riseSetRows

                    Row {
                        id: riseSetRow
                        required property var modelData
                        objectName: riseSetRow.modelData.name
                        spacing: 2

                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Symbol.text(riseSetRow.modelData.symbol)
                            font.family: Symbol.fontFamily
                            font.pointSize: 5.5 * 0.75
                            color: page.inkColor
                        }
                        Label {
                            objectName: "times"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 50 - 2 - 6
                            text: riseSetRow.modelData.times
                            font.family: page.pageFontFamily
                            font.pointSize: 6.5 * 0.75
                            font.weight: Font.Medium
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: 3
                            color: page.inkColor
                        }
                    }
                }
            }
            Label {
                objectName: "month"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                horizontalAlignment: Text.AlignHCenter
                text: page.month
                font.family: page.pageFontFamily
                font.pointSize: 10.5 * 0.75
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: 4
                color: page.inkColor
            }
            Column {
                Layout.preferredWidth: 34
                Layout.alignment: Qt.AlignTop
                spacing: 1

                Label {
                    objectName: "year"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.year
                    font.family: page.pageFontFamily
                    font.pointSize: 9 * 0.75
                    font.bold: true
                    color: page.inkColor
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20
                    height: 13
                    color: page.inkColor

                    Label {
                        objectName: "zodiacGlyph"
                        anchors.centerIn: parent
                        text: page.zodiacGlyph
                        font: page.zodiacFont
                        color: page.paperColor
                    }
                }
                Label {
                    objectName: "zodiacName"
                    width: 34
                    horizontalAlignment: Text.AlignHCenter
                    text: page.zodiacName
                    font.family: page.pageFontFamily
                    font.pointSize: 6.5 * 0.75
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 3
                    color: page.inkColor
                }
            }
        }

        Item {
            id: dayFrame
            // The digits' own ink is centred in a frame 47 high and then
            // moved by the skin's offset, whatever the face's line spacing.
            // Where that moves them down past the frame, the frame grows
            // below them, so that the weekday stays clear of the digits.
            readonly property real frameHeight: 47
            readonly property real inkBottom:
                frameHeight / 2 + page.dayNumberOffset + page.dayNumberInk.height / 2
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(frameHeight, inkBottom + 2)
            Layout.topMargin: -4

            Label {
                id: dayNumber
                objectName: "dayNumber"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.baseline: parent.top
                anchors.baselineOffset: dayFrame.frameHeight / 2 + page.dayNumberOffset
                                        - (page.dayNumberInk.y + page.dayNumberInk.height / 2)
                text: page.dayNumber
                font: page.dayNumberFont
                color: page.accentColor
            }
        }
        Label {
            objectName: "weekday"
            Layout.alignment: Qt.AlignHCenter
            text: page.weekday
            font.family: page.pageFontFamily
            font.pointSize: 10.5 * 0.75
            font.bold: true
            color: page.accentColor
        }
        Label {
            objectName: "nameDay"
            visible: page.nameDay !== ""
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.nameDay
            textFormat: Text.PlainText
            font.family: page.pageFontFamily
            font.pointSize: 9.5 * 0.75
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 5
            color: page.inkColor
        }
        Rectangle {
            objectName: "sayingRule"
            visible: page.saying !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: 0.6
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            color: page.inkColor
            opacity: 0.55
        }
        Label {
            objectName: "saying"
            visible: page.saying !== ""
            Layout.fillWidth: true
            // Clear of the curled corner, which is drawn over the page's
            // bottom right, where the saying ends low on the page.
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.maximumHeight: implicitHeight
            horizontalAlignment: Text.AlignHCenter
            text: page.saying
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: page.pageFontFamily
            font.pointSize: 7.5 * 0.75
            font.italic: true
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 4
            color: page.inkColor
        }
        Item {
            objectName: "filler"
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }
    }

    // The sun and moon rows, only where the weather service knows the place.
    readonly property var riseSetRows: page.hasPlace
        ? [{name: "sunRow", symbol: "sun.max.fill", times: page.sunTimes},
           {name: "moonRow", symbol: "moon.fill", times: page.moonTimes}]
        : []
}
