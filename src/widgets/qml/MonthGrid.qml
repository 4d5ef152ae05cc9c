pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The month calendar: the month's title (a click returns to today) with two
// arrows that page between months, the weekday letters and the day grid in
// seven equal columns. Today is a filled circle, the selected day a ring and
// a day with events a small dot.
Item {
    id: root

    MonthGridModel {
        id: grid
    }

    Column {
        width: parent.width
        spacing: 3

        Row {
            width: parent.width
            height: 16
            spacing: 4

            Label {
                id: monthTitle
                objectName: "monthTitle"
                width: parent.width - 2 * (18 + parent.spacing)
                anchors.verticalCenter: parent.verticalCenter
                text: grid.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: "white"

                readonly property string help: qsTr("Wróć do dzisiaj")
                HelpTip {
                    text: monthTitle.help
                }

                TapHandler {
                    onTapped: grid.goToToday()
                }
            }

            Repeater {
                model: [{ symbol: "chevron.left", step: -1 }, { symbol: "chevron.right", step: 1 }]
                delegate: NotchButton {
                    required property var modelData
                    objectName: modelData.step < 0 ? "previousMonth" : "nextMonth"
                    width: 18
                    height: 16
                    symbol: modelData.symbol
                    pixelSize: 9
                    labelColor: Qt.rgba(1, 1, 1, 0.6)
                    background: Rectangle {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        radius: 8
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                    onClicked: grid.shiftMonth(modelData.step)
                }
            }
        }

        Row {
            width: parent.width
            Repeater {
                model: grid.weekdaySymbols
                delegate: Label {
                    required property string modelData
                    width: root.width / 7
                    height: 13
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.35)
                }
            }
        }

        Grid {
            objectName: "dayGrid"
            columns: 7
            width: parent.width
            Repeater {
                model: grid.cells
                delegate: Item {
                    id: cell
                    required property var modelData
                    objectName: modelData.day > 0 ? "day-" + modelData.day : "blank"
                    readonly property bool isToday: modelData.day > 0 && modelData.isToday
                    readonly property bool isSelected: modelData.day > 0 && modelData.isSelected
                    readonly property bool hasEvent: modelData.day > 0 && modelData.hasEvent
                    width: root.width / 7
                    height: 18

                    Rectangle {
                        objectName: "todayCircle"
                        anchors.centerIn: parent
                        width: 17
                        height: 17
                        radius: 8.5
                        visible: cell.isToday
                        color: Accent.color
                    }
                    Rectangle {
                        objectName: "selectionRing"
                        anchors.centerIn: parent
                        width: 17
                        height: 17
                        radius: 8.5
                        visible: cell.isSelected && !cell.isToday
                        color: "transparent"
                        border.width: 1.2
                        border.color: Accent.color
                    }
                    Label {
                        objectName: "dayNumber"
                        anchors.centerIn: parent
                        visible: cell.modelData.day > 0
                        text: cell.modelData.day
                        font.pixelSize: 10
                        font.bold: cell.isToday
                        color: cell.isToday ? "black"
                                            : Qt.rgba(1, 1, 1, cell.modelData.isWeekend ? 0.4 : 0.8)
                    }
                    Rectangle {
                        objectName: "eventDot"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: (parent.height + 17) / 2 - 3 + 1
                        width: 3
                        height: 3
                        radius: 1.5
                        visible: cell.hasEvent && !cell.isToday
                        color: Accent.color
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: cell.modelData.day > 0
                        onClicked: grid.selectDay(cell.modelData.day)
                    }
                }
            }
        }
    }
}
