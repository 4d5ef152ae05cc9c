import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// The music widget: the playing track with its artwork, progress and
// transport buttons, beside the artwork or over it filling the widget; an
// empty state while nothing plays.
Item {
    id: root

    MusicViewModel {
        id: music
        active: root.visible
    }

    // The inline components below read this view's ids, which the tooling
    // cannot see from an inline component's own scope.
    // qmllint disable unqualified
    // Dimmed, with the reason as its help, while the track's player cannot
    // be reached.
    component ControlButton: NotchButton {
        id: control
        property string glyph
        property real size
        objectName: glyph
        hoverEnabled: true
        opacity: music.transportReason === "" ? 1 : 0.35

        HelpTip {
            text: music.transportReason
            bounds: root
        }
        label: Component {
            Item {
                implicitWidth: 34
                implicitHeight: 30
                Rectangle {
                    objectName: "hoverCircle"
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    color: Qt.rgba(1, 1, 1, control.hovered ? 0.14 : 0)
                }
                Label {
                    anchors.centerIn: parent
                    text: Symbol.text(control.glyph)
                    font.family: Symbol.fontFamily
                    font.pixelSize: control.size
                    color: "white"
                }
            }
        }
    }

    component HideButton: NotchButton {
        objectName: "hideButton"
        visible: music.showsHideButton
        padding: 4
        label: Component {
            Label {
                width: 20
                height: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: Symbol.text("eye.slash")
                font.family: Symbol.fontFamily
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.6)
            }
        }
        HelpTip {
            text: music.hideHelp
        }
        onClicked: music.hideApp()
    }

    component SourceBadge: Image {
        objectName: "sourceBadge"
        visible: music.badgeIcon.toString() !== ""
        width: visible ? 28 : 0
        height: visible ? 28 : 0
        source: music.badgeIcon
        sourceSize.width: 56
        sourceSize.height: 56
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    component TrackBlock: Column {
        Item {
            width: 1
            height: Math.max(0, parent.height - fixed.height)
        }
        Column {
            id: fixed
            width: parent.width
            Label {
                objectName: "title"
                width: parent.width
                text: music.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: "white"
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.4)
            }
            Label {
                objectName: "artist"
                width: parent.width
                topPadding: 2
                text: music.artist
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                color: Qt.rgba(1, 1, 1, 0.75)
            }
            Item {
                width: 1
                height: 6
            }
            Row {
                objectName: "progressRow"
                visible: music.hasProgress
                width: parent.width
                height: visible ? implicitHeight : 0
                spacing: 8
                Label {
                    id: elapsed
                    objectName: "elapsed"
                    anchors.verticalCenter: parent.verticalCenter
                    text: music.elapsedText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    font.family: "DejaVu Sans Mono"
                    color: Qt.rgba(1, 1, 1, 0.75)
                }
                Item {
                    id: bar
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - elapsed.width - total.width - 16
                    height: 4
                    Rectangle {
                        anchors.fill: parent
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.18)
                    }
                    Rectangle {
                        objectName: "progressFill"
                        width: Math.max(4, bar.width * music.fraction)
                        height: 4
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.9)
                    }
                }
                Label {
                    id: total
                    objectName: "duration"
                    anchors.verticalCenter: parent.verticalCenter
                    text: music.durationText
                    font.pixelSize: 10
                    font.weight: Font.Medium
                    font.family: "DejaVu Sans Mono"
                    color: Qt.rgba(1, 1, 1, 0.75)
                }
            }
            Item {
                width: 1
                height: 6
            }
            Row {
                objectName: "transport"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                ControlButton {
                    glyph: "backward.fill"
                    size: 15
                    onClicked: if (music.transportReason === "") music.previous()
                }
                ControlButton {
                    objectName: "playPause"
                    glyph: music.playSymbol
                    size: 22
                    onClicked: if (music.transportReason === "") music.playPause()
                }
                ControlButton {
                    glyph: "forward.fill"
                    size: 15
                    onClicked: if (music.transportReason === "") music.next()
                }
            }
        }
    }

    // qmllint enable unqualified

    Column {
        objectName: "emptyState"
        visible: music.layout === "empty"
        anchors.centerIn: parent
        spacing: 8
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Symbol.text("music.note")
            font.family: Symbol.fontFamily
            font.pixelSize: 26
            color: Qt.rgba(1, 1, 1, 0.35)
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Nic nie gra"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.7)
        }
        // Wider fonts (the terminal theme's monospace) wrap it inside the widget.
        Label {
            objectName: "emptyHint"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width)
            text: "Włącz muzykę lub film w dowolnej aplikacji"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.4)
        }
    }

    // The two track layouts are made only while they show.
    // Components here are made by loaders, which cannot make bound components on
    // Qt 6.4, so the tooling cannot see that they may read this view's ids.
    // qmllint disable unqualified
    Loader {
        objectName: "compactLayout"
        active: music.layout === "compact"
        visible: active
        anchors.fill: parent

        sourceComponent: Item {
            ArtworkView {
                id: art
                objectName: "compactArtwork"
                anchors.verticalCenter: parent.verticalCenter
                size: 92
                radius: 14
                // QImage has no QML type the tooling knows.
                image: music.artwork  // qmllint disable type
                SourceBadge {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.rightMargin: -6
                    anchors.bottomMargin: -6
                }
            }
            TrackBlock {
                anchors.left: art.right
                anchors.leftMargin: 14
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: art.height
            }
            HideButton {
                anchors.top: parent.top
                anchors.right: parent.right
            }
        }
    }

    Loader {
        objectName: "coverLayout"
        active: music.layout === "cover"
        visible: active
        anchors.fill: parent

        sourceComponent: Item {
            // The picture fills the widget, cut to its rounded outline.
            ArtworkItem {
                objectName: "coverArtwork"
                anchors.fill: parent
                radius: 16
                // QImage has no QML type the tooling knows.
                image: music.artwork  // qmllint disable type
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.05) }
                    GradientStop { position: 0.45; color: Qt.rgba(0, 0, 0, 0.35) }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.85) }
                }
            }
            TrackBlock {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 10
                anchors.bottomMargin: 10
            }
            Row {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 6
                spacing: 2
                HideButton {
                    anchors.verticalCenter: parent.verticalCenter
                }
                SourceBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    scale: 0.8
                }
            }
        }
    }
    // qmllint enable unqualified
}
