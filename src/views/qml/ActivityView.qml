import QtQuick
import QtQuick.Controls
import Brimlet

// The live activity in the collapsed notch: its payload's card, or a row of
// icon, title and value with a level bar or a listening-mode symbol.
Item {
    id: root

    property NotchState notchState

    ActivityViewModel {
        id: activity
        notchState: root.notchState
    }

    Loader {
        objectName: "card"
        active: activity.card !== ""
        anchors.fill: parent
        sourceComponent: {
            switch (activity.card) {
            case "device": return deviceCard
            case "headphones": return headphoneCard
            case "screenshot": return screenshotCard
            case "drive": return driveCard
            default: return exportCard
            }
        }
    }

    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    Component {
        id: deviceCard
        DeviceCard {
            notchState: root.notchState
            name: activity.cardInputs.name
            vendor: activity.cardInputs.vendor
            category: activity.cardInputs.category
            detail: activity.cardInputs.detail
            connected: activity.cardInputs.connected
        }
    }
    Component {
        id: headphoneCard
        HeadphoneCard {
            notchState: root.notchState
            name: activity.cardInputs.name
            model: activity.cardInputs.model
            leftLevel: activity.cardInputs.leftLevel
            rightLevel: activity.cardInputs.rightLevel
            caseLevel: activity.cardInputs.caseLevel
            mainLevel: activity.cardInputs.mainLevel
            connected: activity.cardInputs.connected
        }
    }
    Component {
        id: screenshotCard
        ScreenshotCard {
            notchState: root.notchState
            url: activity.cardInputs.url
            image: activity.cardInputs.image
            count: activity.cardInputs.count
        }
    }
    Component {
        id: driveCard
        DriveCard {
            notchState: root.notchState
            drive: activity.cardInputs.drive
        }
    }
    Component {
        id: exportCard
        ExportCard {
            notchState: root.notchState
            original: activity.cardInputs.original
        }
    }
    // qmllint enable unqualified

    Row {
        objectName: "plainRow"
        visible: activity.card === ""
        x: 16
        width: parent.width - 32
        height: parent.height
        spacing: 5

        Label {
            id: icon
            objectName: "icon"
            anchors.verticalCenter: parent.verticalCenter
            text: activity.icon !== "" ? Symbol.text(activity.icon) : ""
            font.family: Symbol.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: activity.tint
        }

        Label {
            id: title
            objectName: "title"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - icon.width - cutOut.width - valuePart.width - 3 * parent.spacing
            text: activity.title
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: "white"
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11 * activity.titleMinimumScale
        }

        // Keeps the part of the row behind the camera housing empty.
        Item {
            id: cutOut
            width: activity.cutOutSpacer
            height: 1
        }

        Item {
            id: valuePart
            // The room the title and the value share.
            readonly property real shared: parent.width - icon.width - cutOut.width
                                            - 3 * parent.spacing
            readonly property bool textOnly: activity.valueKind === ActivityViewModel.Text
            // A long value alone (a copied text) leaves the title its room
            // and ends in "…" in the rest, keeping a third of the room for
            // itself beside a long title.
            width: activity.valueFillsSide ? shared / 2
                   : textOnly ? Math.min(value.implicitWidth,
                                         Math.max(shared - title.implicitWidth, shared / 3))
                   : valueRow.implicitWidth
            height: parent.height

            Row {
                id: valueRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: activity.valueSpacing

                Item {
                    objectName: "levelBar"
                    visible: activity.valueKind === ActivityViewModel.Level
                    anchors.verticalCenter: parent.verticalCenter
                    width: activity.levelBarWidth
                    height: 5

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.2)
                    }
                    Rectangle {
                        objectName: "levelFill"
                        width: parent.width * activity.level
                        height: parent.height
                        radius: height / 2
                        color: activity.tint
                        Behavior on width { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                    }
                }

                Label {
                    id: value
                    objectName: "value"
                    visible: text !== ""
                    width: valuePart.textOnly ? Math.min(implicitWidth, valuePart.width)
                                              : implicitWidth
                    elide: Text.ElideRight
                    anchors.verticalCenter: parent.verticalCenter
                    text: activity.value
                    textFormat: Text.PlainText
                    font.pixelSize: activity.valuePixelSize
                    font.weight: Font.DemiBold
                    color: activity.valueColor
                }

                Label {
                    objectName: "listeningSymbol"
                    visible: activity.valueKind === ActivityViewModel.Listening
                    anchors.verticalCenter: parent.verticalCenter
                    text: visible ? Symbol.text(activity.listeningSymbol) : ""
                    font.family: Symbol.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: "white"
                }
            }
        }
    }
}
