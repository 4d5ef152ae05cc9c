import QtQuick
import QtQuick.Controls
import Brimlet

// The tray widget: the shelf's files as large icons that drag out, open on
// a double click and lose their place with their remove button; beside them
// sharing and clearing.
Item {
    id: root

    property bool targeted: notchState ? notchState.dropTargeted : false
    property NotchState notchState

    TrayViewModel {
        id: tray
    }

    component SideButton: NotchButton {
        id: side

        property string title

        width: 74
        height: parent.height / 2 - 4
        // Components here are made by loaders, which cannot make bound components on
        // Qt 6.4, so the tooling cannot see that they may read this view's ids.
        // qmllint disable unqualified
        label: Component {
            Rectangle {
            radius: 14
            color: Qt.rgba(1, 1, 1, side.hovered ? 0.16 : 0.08)

            Column {
                anchors.centerIn: parent
                spacing: 4

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Symbol.text(side.symbol)
                    font.family: Symbol.fontFamily
                    font.pixelSize: 15
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: side.title
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
            }
        }
        // qmllint enable unqualified
    }

    Row {
        anchors.fill: parent
        spacing: 12

        Rectangle {
            objectName: "shelf"
            width: parent.width - side.width - parent.spacing
            height: parent.height
            radius: 16
            color: root.targeted ? Qt.rgba(Accent.color.r, Accent.color.g, Accent.color.b, 0.15)
                                 : Qt.rgba(1, 1, 1, 0.04)

            DashedOutline {
                anchors.fill: parent
                radius: 16
                lineWidth: 1.5
                dashes: [6, 5]
                color: root.targeted ? Accent.color : Qt.rgba(1, 1, 1, 0.18)
            }

            Column {
                objectName: "emptyPrompt"
                visible: tray.empty
                anchors.centerIn: parent
                spacing: 6

                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Symbol.text("tray.and.arrow.down")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 24
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Przeciągnij tu pliki"
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Poczekają, aż przeciągniesz je dalej"
                    font.pixelSize: 11
                    color: Qt.rgba(1, 1, 1, 0.5)
                    opacity: 0.7
                }
            }

            Flickable {
                visible: !tray.empty
                anchors.fill: parent
                contentWidth: items.width
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: items
                    padding: 8
                    spacing: 6
                    height: parent.height

                    Repeater {
                        objectName: "trayItems"
                        model: tray.items
                        // qmllint disable unqualified
                        delegate: Rectangle {
                            id: item

                            required property var modelData
                            readonly property bool hovering: itemHover.hovered

                            anchors.verticalCenter: parent.verticalCenter
                            width: 92
                            height: 98
                            radius: 10
                            color: hovering ? Qt.rgba(1, 1, 1, 0.1) : "transparent"

                            Column {
                                anchors.fill: parent
                                anchors.margins: 6
                                spacing: 4

                                FileIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 56
                                    height: 56
                                    folder: item.modelData.folder
                                    url: item.modelData.url
                                }
                                Label {
                                    objectName: "itemName"
                                    width: 80
                                    height: 26
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: item.modelData.name
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.WrapAnywhere
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: 10
                                    color: Qt.rgba(1, 1, 1, 0.8)
                                }
                            }
                            HoverHandler {
                                id: itemHover
                            }
                            TapHandler {
                                onDoubleTapped: tray.open(item.modelData.url)
                            }
                            HelpTip {
                                text: item.modelData.path
                                bounds: root
                            }

                            // The file stays on the shelf after it is dragged out.
                            Drag.active: dragOut.active
                            Drag.dragType: Drag.Automatic
                            Drag.supportedActions: Qt.CopyAction | Qt.MoveAction | Qt.LinkAction
                            Drag.mimeData: {"text/uri-list": item.modelData.url.toString()}
                            DragHandler {
                                id: dragOut
                                target: null
                            }

                            NotchButton {
                                objectName: "removeButton"
                                visible: item.hovering
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.margins: 3
                                symbol: "xmark.circle.fill"
                                pixelSize: 14
                                onClicked: tray.remove(item.modelData.url)
                            }
                        }
                        // qmllint enable unqualified
                    }
                }
            }
        }

        Column {
            id: side
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            spacing: 8
            enabled: !tray.empty
            opacity: tray.empty ? 0.4 : 1

            SideButton {
                objectName: "shareButton"
                visible: tray.shareTitle !== ""
                symbol: "dot.radiowaves.left.and.right"
                title: tray.shareTitle
                onClicked: tray.share()
            }
            SideButton {
                objectName: "clearButton"
                symbol: "trash"
                title: "Wyczyść"
                onClicked: tray.clear()
            }
        }
    }
}
