import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Brimlet

// The writing session: a ring of the new words against the goal, the
// status, the goal presets and the start or end of the session.
Row {
    id: root

    spacing: 16

    SessionPanelModel {
        id: session
    }

    Item {
        objectName: "ring"
        width: 92
        height: 92

        Shape {
            anchors.fill: parent
            ShapePath {
                strokeWidth: 8
                strokeColor: Qt.rgba(1, 1, 1, 0.1)
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc {
                    centerX: 46
                    centerY: 46
                    radiusX: 42
                    radiusY: 42
                    startAngle: 0
                    sweepAngle: 360
                }
            }
            ShapePath {
                objectName: "progress"
                strokeWidth: session.progress > 0 ? 8 : 0
                strokeColor: session.reached ? "#34C759" : Accent.color
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 46
                    centerY: 46
                    radiusX: 42
                    radiusY: 42
                    startAngle: -90
                    sweepAngle: 360 * session.progress
                }
            }
        }

        Column {
            anchors.centerIn: parent
            Label {
                objectName: "written"
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(session.written)
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.bold: true
                color: "white"
            }
            Label {
                objectName: "goal"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "/ " + session.goal
                textFormat: Text.PlainText
                font.pixelSize: 9
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
    }

    Column {
        width: root.width - x
        spacing: 6

        Label {
            objectName: "status"
            width: parent.width
            text: session.statusText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.75)
        }

        Row {
            spacing: 4
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Cel")
                textFormat: Text.PlainText
                font.pointSize: 9.5 * 72 / 96
                font.bold: true
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            Repeater {
                model: session.goals
                NotchButton {
                    id: goalChip
                    required property var modelData
                    objectName: "goal-" + modelData.value + "-" + modelData.selected
                    anchors.verticalCenter: parent.verticalCenter
                    width: goalText.implicitWidth + 14
                    height: 18
                    onClicked: session.chooseGoal(modelData.value)  // qmllint disable unqualified
                    // qmllint disable unqualified
                    label: Component {
                        Rectangle {
                            radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                             ? CompanionStyle.pillRadius(100) : 100)
                            color: goalChip.modelData.selected ? Accent.color
                                   : CompanionStyle.revision >= 0
                                     ? CompanionStyle.keyFill(0.288, 0.08) : "white"
                        }
                    }
                    // qmllint enable unqualified
                    Label {
                        id: goalText
                        anchors.centerIn: parent
                        text: String(goalChip.modelData.value)
                        textFormat: Text.PlainText
                        font.pointSize: 9.5 * 72 / 96
                        font.bold: true
                        color: goalChip.modelData.selected ? CompanionStyle.onAccent
                                                           : Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
        }

        ChipButton {
            objectName: session.running ? "end" : "start"
            symbol: session.running ? "stop.fill" : "play.fill"
            title: session.running ? qsTr("Zakończ") : qsTr("Zacznij sesję")
            selected: !session.running
            onClicked: session.running ? session.end() : session.start()
        }

        Label {
            objectName: "noCount"
            visible: session.countMissing
            width: parent.width
            text: qsTr("Ten edytor nie pokazuje liczby słów – sesja liczy się w LibreOffice i Wordzie.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            font.pixelSize: 9
            color: Qt.rgba(1, 0.58, 0, 0.8)
        }
    }
}
