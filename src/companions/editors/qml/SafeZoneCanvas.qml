import QtQuick
import QtQuick.Shapes
import Brimlet

// The safe-zone overlay's canvas over one screen: the frame, its format's
// guides and the centre mark; while editing, the move area, the resize
// handle and "Gotowe". Escape ends editing too.
Item {
    id: root

    readonly property rect frame: SafeZoneOverlay.canvasRect

    focus: true
    Keys.onEscapePressed: SafeZoneOverlay.editing = false

    component Label: Rectangle {
        property alias text: caption.text
        width: caption.implicitWidth + 10
        height: caption.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.55)
        Text {
            id: caption
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: "white"
        }
    }

    Repeater {
        model: SafeZoneOverlay.guides

        Item {
            id: guide
            required property var modelData
            objectName: "guide-" + modelData.kind
            x: modelData.x
            y: modelData.y
            width: modelData.width
            height: modelData.height

            Rectangle {
                anchors.fill: parent
                visible: guide.modelData.kind === "band"
                color: Qt.rgba(1, 0, 0, 0.22)
            }
            Shape {
                anchors.fill: parent
                visible: guide.modelData.kind === "dashed"
                ShapePath {
                    strokeColor: Qt.rgba(1, 1, 0, 0.85)
                    strokeWidth: 1
                    fillColor: "transparent"
                    strokeStyle: ShapePath.DashLine
                    dashPattern: [6, 4]
                    capStyle: ShapePath.FlatCap
                    joinStyle: ShapePath.MiterJoin
                    miterLimit: 10
                    startX: 0
                    startY: 0
                    PathLine { x: guide.width; y: 0 }
                    PathLine { x: guide.width; y: guide.height }
                    PathLine { x: 0; y: guide.height }
                    PathLine { x: 0; y: 0 }
                }
            }
            Label {
                objectName: "label"
                visible: guide.modelData.label !== ""
                text: guide.modelData.label
                x: guide.modelData.kind === "band" ? 6 : 4
                y: guide.modelData.kind === "band" ? 6 : 3
            }
        }
    }

    Rectangle {
        objectName: "border"
        x: root.frame.x
        y: root.frame.y
        width: root.frame.width
        height: root.frame.height
        color: "transparent"
        border.width: 1.5
        border.color: Qt.rgba(1, 1, 1, 0.9)
    }

    Item {
        objectName: "centreMark"
        x: root.frame.x + root.frame.width / 2
        y: root.frame.y + root.frame.height / 2
        Rectangle {
            x: -10
            y: -0.5
            width: 20
            height: 1
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        Rectangle {
            x: -0.5
            y: -10
            width: 1
            height: 20
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    Item {
        objectName: "editing"
        anchors.fill: parent
        visible: SafeZoneOverlay.editing

        Rectangle {
            objectName: "moveArea"
            x: root.frame.x
            y: root.frame.y
            width: root.frame.width
            height: root.frame.height
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 2
            border.color: Accent.color
            DragHandler {
                target: null
                onActiveTranslationChanged: {
                    if (active) SafeZoneOverlay.moveBy(activeTranslation.x, activeTranslation.y)
                }
                onActiveChanged: if (!active) SafeZoneOverlay.endDrag()
            }
        }

        Rectangle {
            objectName: "resizeHandle"
            x: root.frame.x + root.frame.width - 9
            y: root.frame.y + root.frame.height - 9
            width: 18
            height: 18
            radius: 9
            color: Accent.color
            DragHandler {
                target: null
                onActiveTranslationChanged: {
                    if (active) SafeZoneOverlay.resizeBy(activeTranslation.x)
                }
                onActiveChanged: if (!active) SafeZoneOverlay.endDrag()
            }
        }

        Rectangle {
            objectName: "done"
            x: SafeZoneOverlay.donePosition.x
            y: SafeZoneOverlay.donePosition.y
            width: doneText.implicitWidth + 28
            height: doneText.implicitHeight + 12
            radius: height / 2
            color: "white"
            Text {
                id: doneText
                anchors.centerIn: parent
                text: "Gotowe"
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.bold: true
                color: "black"
            }
            TapHandler {
                onTapped: SafeZoneOverlay.editing = false
            }
        }
    }
}
