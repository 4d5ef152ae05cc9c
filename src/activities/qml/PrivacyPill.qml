import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The collapsed notch while something records: who uses the microphone (or
// that a camera is on), the camera symbol and the microphone's mute button,
// with the camera housing kept clear between the two sides.
Item {
    id: root

    property NotchState notchState

    PrivacyPillModel {
        id: pill
        notchState: root.notchState
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 5

        Item {
            objectName: "leftGroup"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1

            Row {
                id: leftRow
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Rectangle {
                    objectName: "dot"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: pill.dotColor
                }
                Repeater {
                    objectName: "icons"
                    model: pill.icons
                    delegate: Image {
                        required property url modelData
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        sourceSize: "32x32"
                        source: modelData
                    }
                }
                Label {
                    objectName: "names"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, leftRow.parent.width - x)
                    text: pill.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: "white"
                }
            }
        }

        // Nothing is drawn behind the camera housing.
        Item {
            objectName: "housingSpacer"
            visible: pill.hasSpacer
            Layout.preferredWidth: pill.spacerWidth
            Layout.fillHeight: true
        }

        Item {
            objectName: "rightGroup"
            Layout.fillWidth: pill.hasSpacer
            Layout.fillHeight: true
            Layout.preferredWidth: pill.hasSpacer ? 1 : rightRow.implicitWidth

            Row {
                id: rightRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Label {
                    objectName: "cameraSymbol"
                    visible: pill.cameraOn
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("video.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: pill.cameraColor

                    HelpTip {
                        text: pill.cameraTooltip
                    }
                }

                NotchButton {
                    objectName: "muteButton"
                    visible: pill.recording
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 20
                    // The capsule and its symbol are one label, pressed together.
                    // qmllint disable unqualified
                    label: Component {
                        Item {
                            implicitWidth: 24
                            implicitHeight: 20
                            Rectangle {
                                anchors.fill: parent
                                radius: height / 2
                                color: "white"
                                opacity: pill.muteCapsuleOpacity
                            }
                            Label {
                                objectName: "muteSymbol"
                                property string symbolName: pill.muteSymbol
                                anchors.centerIn: parent
                                text: Symbol.text(symbolName)
                                font.family: Symbol.fontFamily
                                font.pixelSize: 11
                                font.bold: true
                                color: pill.muteColor
                            }
                        }
                    }
                    // qmllint enable unqualified
                    onClicked: pill.toggleMicMute()
                    HelpTip {
                        text: pill.muteTooltip
                    }
                }
            }
        }
    }
}
