import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// The apps widget: the quick-launch applications in three columns, then a
// tile that adds more. More than fit scroll, without a scroll bar.
Item {
    id: root

    Column {
        anchors.fill: parent
        spacing: 4

        Label {
            id: caption
            text: qsTr("Aplikacje")
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        Flickable {
            objectName: "appsScroll"
            width: parent.width
            height: parent.height - caption.height - parent.spacing
            clip: true
            contentHeight: grid.y + grid.height
            boundsBehavior: Flickable.StopAtBounds

            Grid {
                id: grid
                objectName: "appsGrid"
                // Room for the remove badges of the first row, which stand
                // out above their icons.
                y: 10
                columns: 3
                columnSpacing: 8
                rowSpacing: 8
                horizontalItemAlignment: Grid.AlignHCenter
                verticalItemAlignment: Grid.AlignVCenter

                Repeater {
                    model: QuickAppsStore.apps
                    delegate: AppIconButton {
                        id: appButton
                        required property url modelData
                        url: appButton.modelData
                    }
                }

                Item {
                    objectName: "addTile"
                    width: 42
                    height: 38

                    NotchButton {
                        objectName: "addButton"
                        anchors.centerIn: parent
                        width: 38
                        height: 38
                        onClicked: QuickAppsStore.addApps()
                        label: Item {
                            DashedOutline {
                                anchors.fill: parent
                                radius: 10
                                color: Qt.rgba(1, 1, 1, 0.25)
                                lineWidth: 1.2
                                dashes: [4, 3]
                            }
                            Label {
                                anchors.centerIn: parent
                                text: Symbol.text("plus")
                                font.family: Symbol.fontFamily
                                font.pixelSize: 13
                                color: Qt.rgba(1, 1, 1, 0.6)
                            }
                        }
                    }

                    HelpTip {
                        text: qsTr("Dodaj aplikację")
                    }
                }
            }
        }
    }
}
