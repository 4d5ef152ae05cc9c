pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The release notes window's content: a title, one row per note and the
// button that closes the window.
Item {
    id: root

    property string title
    property string thanks
    property string buttonTitle
    property color accent
    // [{heading, items: [{icon, text}]}], newest first; the heading is empty
    // when only one release is shown.
    property var releases: []
    // The most the window may take: the screen's room. Notes that would
    // make it taller scroll.
    property real maximumHeight: Infinity
    signal closeRequested()

    // Everything but the notes: the margins, the icon, the titles, the
    // button and the spacing between them.
    readonly property real frameHeight: column.y + iconBox.height + titles.implicitHeight
                                        + done.implicitHeight + 3 * column.spacing + 20

    implicitWidth: 440
    implicitHeight: frameHeight + list.height

    Column {
        id: column
        x: 26
        y: 30
        width: parent.width - 2 * x
        spacing: 14

        // The icon's shadow reaches past its 72 points.
        Item {
            id: iconBox
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            AppIconItem {
                objectName: "appIcon"
                anchors.centerIn: parent
                iconSize: 72
            }
        }

        Column {
            id: titles
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3
            Text {
                objectName: "title"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: 19
                font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.thanks
                textFormat: Text.PlainText
                font.pixelSize: 12
                opacity: 0.6
            }
        }

        Flickable {
            id: list
            objectName: "list"
            width: parent.width
            height: Math.min(rows.implicitHeight, Math.max(0, root.maximumHeight - root.frameHeight))
            contentHeight: rows.implicitHeight
            interactive: contentHeight > height
            clip: interactive
            boundsBehavior: Flickable.StopAtBounds
            // In the margin beside the notes, so that they keep their width.
            ScrollBar.vertical: ScrollBar {
                parent: root
                x: column.x + list.width + 6
                y: column.y + list.y
                height: list.height
                policy: list.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            Column {
                id: rows
                objectName: "releases"
                width: list.width
                spacing: 14

                Repeater {
                    model: root.releases
                    delegate: Column {
                        id: release
                        required property var modelData
                        width: parent.width
                        spacing: 14

                        Text {
                            objectName: "heading"
                            visible: release.modelData.heading !== ""
                            text: release.modelData.heading
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.bold: true
                            opacity: 0.6
                        }
                        Repeater {
                            model: release.modelData.items
                            delegate: Row {
                                id: row
                                required property var modelData
                                width: release.width
                                spacing: 12

                                Rectangle {
                                    width: 30
                                    height: 30
                                    radius: 8
                                    color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.15)
                                    Text {
                                        anchors.centerIn: parent
                                        text: Symbol.text(row.modelData.icon)
                                        font.family: Symbol.fontFamily
                                        font.pixelSize: 15
                                        color: root.accent
                                    }
                                }
                                Text {
                                    objectName: "note"
                                    width: row.width - 42
                                    text: row.modelData.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 13
                                }
                            }
                        }
                    }
                }
            }
        }

        PillButton {
            id: done
            objectName: "done"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(120, implicitWidth)
            title: root.buttonTitle
            prominent: true
            onClicked: root.closeRequested()
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        onActivated: root.closeRequested()
    }
}
