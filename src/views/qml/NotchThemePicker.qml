pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// Six cards, two to a row, one per notch theme; a click anywhere on a card
// chooses its theme.
GridLayout {
    id: picker

    columns: 2
    columnSpacing: 10
    rowSpacing: 10

    Repeater {
        model: NotchThemeSetting.cases

        Rectangle {
            id: card
            required property var modelData

            readonly property bool selected: NotchThemeSetting.theme === card.modelData.raw

            objectName: "themeCard-" + card.modelData.raw
            Layout.fillWidth: true
            Layout.minimumWidth: 10
            implicitHeight: stack.implicitHeight + 16
            radius: 12
            color: NotchThemeSetting.cardFill(selected)
            border.color: NotchThemeSetting.cardBorder(selected)
            border.width: NotchThemeSetting.cardBorderWidth(selected)

            Column {
                id: stack
                anchors.fill: parent
                anchors.margins: 8
                spacing: 6

                ThemePreview {
                    width: parent.width
                    height: 74
                    theme: card.modelData.raw
                }
                Label {
                    text: card.modelData.title
                    font.family: card.modelData.fontFamily
                    font.pixelSize: 12
                    font.weight: card.selected ? Font.Bold : Font.DemiBold
                    color: NotchThemeSetting.cardTitleColor(card.selected)
                }
                Label {
                    width: parent.width
                    text: card.modelData.summary
                    font.pixelSize: 10
                    color: Qt.rgba(1, 1, 1, 0.5)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }

            TapHandler {
                onTapped: NotchThemeSetting.choose(card.modelData.raw)
            }
        }
    }
}
