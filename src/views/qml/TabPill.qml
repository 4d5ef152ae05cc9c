pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The tab strip of the open notch: the visible tabs, the pin button, and the
// scrolling row that takes over when the buttons do not fit.
Item {
    id: root

    property NotchState notchState
    property real maxWidth: 0
    readonly property alias model: pill

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 8

    // A click answers the tooltips: none shows until the pointer moves on,
    // also where the strip scrolled another button under the resting
    // pointer, or the panel's new size made the pointer leave and enter.
    property bool tipsPaused: false
    property point pausedAt

    HoverHandler {
        id: stripHover
        // On the screen: the strip and its window move as the panel resizes.
        onPointChanged: {
            const at = root.mapToGlobal(point.position)
            const moved = Math.abs(at.x - root.pausedAt.x) + Math.abs(at.y - root.pausedAt.y)
            if (root.tipsPaused && moved > 3)
                root.tipsPaused = false
        }
    }

    TabPillModel {
        id: pill
        notchState: root.notchState
        maxWidth: root.maxWidth
        // The natural width of the buttons in one row.
        rowWidth: cells.implicitWidth
        scrollArea: tabArea
    }

    Component.onCompleted: pill.installWheelMonitor()
    Component.onDestruction: pill.removeWheelMonitor()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.07)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.06)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 2

        Item {
            id: tabArea
            objectName: "tabArea"
            width: pill.tabAreaWidth
            height: 30
            clip: !pill.fits
            // Where shaders run, the overflowing row fades through a gradient
            // mask at an edge beyond which more tabs lie; the software
            // renderer draws no masks: there each button takes the mask's
            // mean over it.
            readonly property bool masked: !pill.fits && GraphicsEffects.available
            layer.enabled: masked
            // The effect is made apart from this file's scope; the tooling
            // cannot see that it may read its ids.
            // qmllint disable unqualified
            layer.effect: MaskEffect {
                mask: edgeFade
            }
            // qmllint enable unqualified

            Rectangle {
                id: edgeFade
                anchors.fill: parent
                visible: false
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: pill.scrollX > 1 ? "transparent" : "black" }
                    GradientStop { position: 0.07; color: "black" }
                    GradientStop { position: 0.93; color: "black" }
                    GradientStop {
                        position: 1.0
                        color: pill.scrollX < pill.rowWidth + 2 * pill.rowMargin - tabArea.width - 1
                               ? "transparent" : "black"
                    }
                }
            }

            Row {
                id: cells
                objectName: "tabRow"
                x: (pill.fits ? 0 : pill.rowMargin) - pill.scrollX
                anchors.verticalCenter: parent.verticalCenter
                spacing: pill.spacing

                Behavior on x {
                    enabled: pill.scrollAnimated && !pill.fits
                    NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
                }
                move: Transition {
                    SpringAnimation { property: "x"; spring: 3; damping: 0.3 }
                }

                Repeater {
                    model: pill.tabs

                    TabButton {
                        id: cell
                        required property int modelData
                        readonly property bool isDragged: pill.dragging === modelData

                        objectName: "tab-" + modelData
                        title: pill.titles[modelData]
                        icon: pill.icon(modelData)
                        // The tab enumeration is declared below the QML module.
                        selected: root.notchState && root.notchState.tab === modelData  // qmllint disable type
                        // The overflowing row fades out at an edge beyond which more tabs lie.
                        opacity: pill.fits || tabArea.masked ? 1
                                 : pill.fadeAt(cells.x + x, width, tabArea.width)
                        z: isDragged ? 1 : 0
                        scale: isDragged ? pill.dragScale : 1
                        transform: Translate { x: cell.isDragged ? pill.dragX : 0 }

                        onXChanged: pill.reportFrame(modelData, x, width)
                        onWidthChanged: pill.reportFrame(modelData, x, width)
                        Component.onCompleted: pill.reportFrame(modelData, x, width)
                        tipsPaused: root.tipsPaused
                        onClicked: {
                            root.pausedAt = root.mapToGlobal(stripHover.point.position)
                            root.tipsPaused = true
                            pill.tapTab(modelData)
                        }
                        onFileDragEntered: pill.fileDragEntered(modelData)
                        onFileDragLeft: pill.fileDragLeft(modelData)

                        Behavior on scale { SpringAnimation { spring: 4; damping: 0.35 } }

                        DragHandler {
                            target: null
                            xAxis.enabled: true
                            yAxis.enabled: false
                            dragThreshold: pill.dragThreshold
                            enabled: pill.isDraggable(cell.modelData)
                            onCentroidChanged: {
                                if (!active)
                                    return
                                const start = cells.mapFromItem(null, centroid.scenePressPosition)
                                const now = cells.mapFromItem(null, centroid.scenePosition)
                                pill.dragChanged(cell.modelData, start.x, now.x)
                            }
                            onActiveChanged: if (!active) pill.dragEnded()
                        }
                    }
                }
            }
        }

        Rectangle {
            width: 9
            height: 14
            anchors.verticalCenter: parent.verticalCenter
            color: "transparent"
            Rectangle {
                anchors.centerIn: parent
                width: 1
                height: 14
                color: Qt.rgba(1, 1, 1, 0.15)
            }
        }

        NotchButton {
            objectName: "pin"
            width: 26
            height: 22
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.notchState && root.notchState.pinned ? "pin.fill" : "pin"
            pixelSize: 11
            labelColor: pill.pinColor
            onClicked: pill.togglePin()

            HelpTip {
                text: "Przypnij panel"
            }
        }
    }
}
