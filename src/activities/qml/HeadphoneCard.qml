pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The collapsed notch's card of connected headphones or a speaker: the
// device symbol with its battery rings, and for earbuds the charging case.
// Levels are numbers, or undefined when the device did not report them.
Item {
    id: root

    property NotchState notchState
    property string name: ""
    property string model: "genericHeadphones"  // the model's case name
    property var leftLevel: undefined
    property var rightLevel: undefined
    property var caseLevel: undefined
    property var mainLevel: undefined
    property bool connected: true  // the drawing does not depend on it
    property bool appeared: false

    HeadphoneCardModel {
        id: card
        notchState: root.notchState
        name: root.name
        model: root.model
        left: root.leftLevel
        right: root.rightLevel
        chargingCase: root.caseLevel
        main: root.mainLevel
    }

    opacity: appeared ? 1 : 0
    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation { duration: 50 }
            NumberAnimation { duration: 250; easing: Curves.easeOut }
        }
    }
    Component.onCompleted: appeared = true

    HelpTip {
        text: root.name
    }

    // The device's symbol in white fading to light grey, springing from 60 %
    // to full size as the card comes on screen.
    component DeviceSymbol: Item {
        id: symbolFrame
        property string symbolName
        property real size
        width: glyph.implicitWidth
        height: 30
        scale: root.appeared ? 1 : 0.6
        Behavior on scale {
            SequentialAnimation {
                PauseAnimation { duration: 80 }
                SpringCurveAnimation { response: 0.45; dampingFraction: 0.65 }
            }
        }
        GradientSymbol {
            id: glyph
            anchors.centerIn: parent
            symbol: symbolFrame.symbolName
            pixelSize: symbolFrame.size
            topColor: "white"
            bottomColor: Qt.rgba(0.72, 0.72, 0.72, 1)
        }
    }

    component Ring: BatteryRing {
        anchors.verticalCenter: parent.verticalCenter
        levelColor: card.levelColor(level)
        fraction: card.ringFraction(level)
    }

    Row {
        anchors.top: parent.top
        anchors.topMargin: card.topInset
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width - 24)
        spacing: 14

        Row {
            objectName: "deviceGroup"
            spacing: 5

            DeviceSymbol {
                objectName: "deviceSymbol"
                symbolName: card.deviceSymbol
                size: card.deviceSymbolSize
            }
            Ring {
                objectName: "mainRing"
                visible: card.singleBattery && card.mainRing !== undefined
                level: card.mainRing !== undefined ? card.mainRing : 0
            }
            Repeater {
                objectName: "budRings"
                model: card.singleBattery ? [] : card.budRings
                delegate: Ring {
                    required property var modelData
                    objectName: modelData.key
                    level: modelData.level
                }
            }
        }

        Row {
            objectName: "caseGroup"
            visible: !card.singleBattery && card.chargingCase !== undefined
            spacing: 5

            DeviceSymbol {
                objectName: "caseSymbol"
                symbolName: card.caseSymbol
                size: card.caseSymbolSize
            }
            Ring {
                objectName: "caseRing"
                level: card.chargingCase !== undefined ? card.chargingCase : 0
            }
        }
    }
}
