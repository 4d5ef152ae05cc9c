import QtQuick
import QtQuick.Controls
import Brimlet

// The buttons' labels are components that the button makes, which cannot be
// bound components on Qt 6.4, so the delegates here read this view's ids
// unqualified.
// qmllint disable unqualified

// The contrast check: "Aa" in the text colour on the background colour,
// their ratio, the AA, AAA and large-text badges, and the two wells (the
// next picked colour goes to the chosen one) with the swap button.
Column {
    id: root

    spacing: 5

    ContrastBoxModel {
        id: box
    }

    Row {
        spacing: 6
        Rectangle {
            objectName: "preview"
            width: 44
            height: 34
            radius: 8
            color: box.backgroundColor
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.2)
            Label {
                anchors.centerIn: parent
                text: "Aa"
                font.pixelSize: 17
                font.bold: true
                color: box.textColor
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Label {
                objectName: "ratio"
                text: box.ratioText
                font.pixelSize: 15
                font.bold: true
                color: "white"
            }
            Label {
                text: "Kontrast"
                font.pixelSize: 9
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.5)
            }
        }
    }

    Row {
        spacing: 4
        Repeater {
            model: box.badges
            Rectangle {
                id: badge
                required property var modelData
                objectName: "badge-" + modelData.text + "-" + modelData.passed
                width: badgeRow.implicitWidth + 10
                height: 16
                radius: 8
                color: modelData.passed ? "#34C759" : Qt.rgba(1, 1, 1, 0.1)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 2
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text(badge.modelData.passed ? "checkmark" : "xmark")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 7
                        font.weight: Font.Black
                        color: badge.modelData.passed ? CompanionStyle.onAccent
                                                      : Qt.rgba(1, 1, 1, 0.7)
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: badge.modelData.text
                        textFormat: Text.PlainText
                        font.pixelSize: 9
                        font.weight: Font.Black
                        color: badge.modelData.passed ? CompanionStyle.onAccent
                                                      : Qt.rgba(1, 1, 1, 0.7)
                    }
                }
            }
        }
    }

    Row {
        spacing: 4
        Repeater {
            model: [{ title: "Tekst", color: box.textColor }, { title: "Tło", color: box.backgroundColor }]
            NotchButton {
                id: well
                required property var modelData
                required property int index
                readonly property bool selected: box.activeWell === index
                objectName: "well-" + index + "-" + selected
                width: wellRow.implicitWidth + 12
                height: 20
                onClicked: box.activeWell = index
                HelpTip {
                    text: "Następny kolor trafi do tego pola"
                }
                label: Component {
                    Rectangle {
                        radius: Math.min(height / 2, CompanionStyle.revision >= 0
                                         ? CompanionStyle.pillRadius(100) : 100)
                        color: well.selected ? Accent.color
                               : CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1)
                                                              : "white"
                    }
                }
                Row {
                    id: wellRow
                    anchors.centerIn: parent
                    spacing: 3
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: well.modelData.color
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.3)
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: well.modelData.title
                        font.pixelSize: 9
                        font.bold: true
                        color: well.selected ? CompanionStyle.onAccent : Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
        }
        NotchButton {
            objectName: "swap"
            width: 20
            height: 20
            onClicked: box.swap()
            HelpTip {
                text: "Zamień tekst i tło"
            }
            label: Component {
                Rectangle {
                    radius: 10
                    color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.36, 0.1) : "white"
                    Label {
                        anchors.centerIn: parent
                        text: Symbol.text("arrow.left.arrow.right")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 9
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.8)
                    }
                }
            }
        }
    }
}
