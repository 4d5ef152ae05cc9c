import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Brimlet

// The focus timer of the widget board: the phase selector, the ring with the
// time left, start or pause, and the work length.
Item {
    id: root

    FocusWidgetModel { id: focus }

    // A round button of the bottom row.
    component MiniButton: NotchButton {
        id: mini
        hoverEnabled: true
        implicitWidth: 20
        implicitHeight: 20
        pixelSize: 8
        labelColor: Qt.rgba(1, 1, 1, 0.85)
        background: Rectangle {
            radius: width / 2
            color: Qt.rgba(1, 1, 1, mini.hovered ? 0.22 : 0.1)
        }
    }

    // A phase of the selector, filled with its own colour while current.
    component PhaseButton: NotchButton {
        id: phaseButton
        property bool selected: false
        property color phaseColor: "white"
        Layout.fillWidth: true
        implicitHeight: 20
        pixelSize: 10
        labelColor: selected ? "black" : Qt.rgba(1, 1, 1, 0.6)
        background: Rectangle {
            radius: height / 2
            color: phaseButton.selected ? phaseButton.phaseColor : "transparent"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Item { Layout.fillHeight: true }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: phases.implicitHeight + 6
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.07)

            RowLayout {
                id: phases
                anchors.fill: parent
                anchors.margins: 3
                spacing: 4

                PhaseButton {
                    objectName: "workButton"
                    text: qsTr("Skupienie")
                    selected: focus.working
                    phaseColor: focus.workColor
                    onClicked: focus.selectWork()
                }
                PhaseButton {
                    objectName: "restButton"
                    text: qsTr("Przerwa")
                    selected: !focus.working
                    phaseColor: focus.restColor
                    onClicked: focus.selectRest()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Item {
                id: ring
                objectName: "ring"
                property real progress: focus.progress
                Behavior on progress { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
                implicitWidth: 76
                implicitHeight: 76

                Shape {
                    anchors.fill: parent
                    ShapePath {
                        strokeColor: Qt.rgba(1, 1, 1, 0.1)
                        strokeWidth: 5
                        fillColor: "transparent"
                        capStyle: ShapePath.FlatCap
                        PathAngleArc { centerX: 38; centerY: 38; radiusX: 35.5; radiusY: 35.5; sweepAngle: 360 }
                    }
                    ShapePath {
                        strokeColor: focus.phaseColor
                        strokeWidth: 5
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 38; centerY: 38; radiusX: 35.5; radiusY: 35.5
                            startAngle: -90
                            sweepAngle: 360 * ring.progress
                        }
                    }
                }

                Label {
                    objectName: "remaining"
                    anchors.centerIn: parent
                    text: focus.remainingText
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.bold: true
                    color: "white"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                spacing: 7

                NotchButton {
                    objectName: "startButton"
                    Layout.fillWidth: true
                    implicitHeight: 26
                    symbol: focus.startSymbol
                    text: focus.startTitle
                    pixelSize: 11
                    labelColor: "black"
                    background: Rectangle {
                        radius: height / 2
                        color: focus.phaseColor
                    }
                    onClicked: focus.startOrPause()
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    MiniButton {
                        objectName: "shorterButton"
                        symbol: "minus"
                        onClicked: focus.shorter()
                    }
                    Label {
                        objectName: "minutes"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: focus.minutesText
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.7)
                    }
                    MiniButton {
                        objectName: "longerButton"
                        symbol: "plus"
                        onClicked: focus.longer()
                    }
                    MiniButton {
                        objectName: "resetButton"
                        symbol: "arrow.counterclockwise"
                        onClicked: focus.selectWork()
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
