import QtQuick
import QtQuick.Controls
import Brimlet

// The radio tab: the player panel with the station's picture, name, status,
// play button, star and volume; beside it the list chips, the country chip,
// the search field and the two-row grid of stations, or a message when there
// are none.
Item {
    id: root
    objectName: "radioView"

    RadioViewModel {
        id: radio
    }

    Component.onCompleted: radio.appeared()

    component Chip: NotchButton {
        id: chip
        property bool selected
        width: implicitWidth + 20
        height: implicitHeight + 10
        pixelSize: 11
        labelColor: selected ? CompanionStyle.onAccent : Qt.rgba(1, 1, 1, 0.75)
        background: Rectangle {
            radius: height / 2
            color: chip.selected ? Accent.color : Qt.rgba(1, 1, 1, 0.07)
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 12

        // --- Player panel ---------------------------------------------------
        Rectangle {
            objectName: "playerPanel"
            width: 250
            height: parent.height
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.06)

            Row {
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10

                Item {
                    width: 64
                    height: 64

                    ArtworkItem {
                        id: picture
                        objectName: "panelArtwork"
                        anchors.fill: parent
                        radius: 14
                        visible: hasImage
                        // QImage has no QML type the tooling knows.
                        image: radio.artwork  // qmllint disable type
                    }
                    StationLogo {
                        visible: !picture.hasImage
                        station: radio.current
                        size: 64
                        radius: 14
                    }
                }

                Column {
                    width: parent.width - 74
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2

                    Label {
                        objectName: "stationName"
                        width: parent.width
                        text: radio.currentName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 14
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        visible: !radio.hasCurrent
                        text: qsTr("Wybierz stację")
                        font.pixelSize: 13
                        font.bold: true
                        color: "white"
                    }
                    Label {
                        objectName: "statusLine"
                        width: parent.width
                        text: radio.statusLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.6)
                    }
                }
            }

            Row {
                objectName: "controls"
                x: 12
                width: parent.width - 24
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                spacing: 8

                NotchButton {
                    id: playButton
                    objectName: "playButton"
                    width: 34
                    height: 34
                    enabled: radio.hasCurrent
                    symbol: radio.buffering ? "" : radio.playing ? "stop.fill" : "play.fill"
                    pixelSize: 14
                    labelColor: CompanionStyle.onAccent
                    background: Rectangle {
                        radius: 17
                        color: Accent.color
                        opacity: playButton.enabled ? 1 : 0.4
                    }
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        padding: 0
                        palette.dark: "black"
                        running: radio.buffering
                        visible: running
                    }
                    HelpTip {
                        text: radio.playing ? qsTr("Zatrzymaj") : qsTr("Graj")
                    }
                    onClicked: radio.togglePlayback()
                }
                FavoriteStar {
                    objectName: "panelStar"
                    visible: radio.hasCurrent
                    anchors.verticalCenter: parent.verticalCenter
                    size: 14
                    favorite: radio.hasCurrent && radio.favoriteIds.indexOf(radio.current.id) >= 0
                    onClicked: radio.toggleFavorite(radio.current)
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("speaker.fill")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 10
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
                MiniSlider {
                    objectName: "volume"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x
                    from: 0
                    to: 1
                    value: radio.volume
                    tint: Accent.color
                    onMoved: radio.volume = value
                }
            }
        }

        // --- Station column -------------------------------------------------
        Column {
            width: parent.width - 250 - 12
            height: parent.height
            spacing: 8

            Row {
                id: topBar
                objectName: "topBar"
                spacing: 6
                height: 24

                Chip {
                    objectName: "favoritesChip"
                    anchors.verticalCenter: parent.verticalCenter
                    selected: radio.source === "favorites"
                    symbol: "star.fill"
                    text: qsTr("Ulubione")
                    onClicked: radio.selectSource("favorites")
                }
                Chip {
                    objectName: "popularChip"
                    anchors.verticalCenter: parent.verticalCenter
                    selected: radio.source === "popular"
                    symbol: "flame.fill"
                    text: qsTr("Popularne")
                    onClicked: radio.selectSource("popular")
                }
                NotchButton {
                    id: countryChip
                    objectName: "countryChip"
                    visible: radio.source === "popular"
                    anchors.verticalCenter: parent.verticalCenter
                    text: radio.countryLabel
                    // The flag is a colour picture that only a text item draws.
                    // The label is a component of its own: the tooling cannot see
                    // that it may read the button.
                    label: Label {
                        text: countryChip.text  // qmllint disable unqualified
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.bold: true
                        color: Qt.rgba(1, 1, 1, 0.85)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    width: implicitWidth + 16
                    height: implicitHeight + 10
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.07)
                    }
                    HelpTip {
                        text: radio.countryHelp
                    }
                    onClicked: radio.nextCountry()
                }
                Rectangle {
                    objectName: "searchCapsule"
                    anchors.verticalCenter: parent.verticalCenter
                    // Narrower in the small screen's narrower notch.
                    width: Math.min(230, Math.max(120, topBar.parent.width - x))
                    height: 24
                    radius: 12
                    color: Qt.rgba(1, 1, 1, radio.source === "search" ? 0.14 : 0.07)

                    Label {
                        id: glass
                        x: 9
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text("magnifyingglass")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Qt.rgba(1, 1, 1, 0.5)
                    }
                    TextField {
                        id: search
                        objectName: "searchField"
                        anchors.left: glass.right
                        anchors.leftMargin: 5
                        anchors.right: clear.visible ? clear.left : parent.right
                        anchors.rightMargin: 5
                        anchors.verticalCenter: parent.verticalCenter
                        background: null
                        padding: 0
                        text: radio.query
                        placeholderText: qsTr("Szukaj stacji")
                        placeholderTextColor: Qt.rgba(1, 1, 1, 0.4)
                        color: "white"
                        font.pixelSize: 12
                        // Only the user's edits search, not the text set from the radio.
                        onTextEdited: radio.editQuery(text)
                        onAccepted: radio.submitSearch()
                    }
                    Label {
                        id: clear
                        objectName: "clearButton"
                        visible: radio.query !== ""
                        anchors.right: parent.right
                        anchors.rightMargin: 9
                        anchors.verticalCenter: parent.verticalCenter
                        text: Symbol.text("xmark.circle.fill")
                        font.family: Symbol.fontFamily
                        font.pixelSize: 11
                        color: Qt.rgba(1, 1, 1, 0.5)
                        TapHandler {
                            onTapped: radio.clearSearch()
                        }
                    }
                }
                BusyIndicator {
                    objectName: "spinner"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    padding: 0
                    // Light on the dark panel.
                    palette.dark: Qt.rgba(1, 1, 1, 0.85)
                    running: radio.loading
                    visible: running
                }
            }

            Item {
                objectName: "stationArea"
                width: parent.width
                height: parent.height - topBar.height - 8

                GridView {
                    id: grid
                    objectName: "stationGrid"
                    visible: count > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    // Two rows: each cell holds a tile and the gap after it.
                    height: 2 * cellHeight
                    flow: GridView.FlowTopToBottom
                    cellWidth: 196 + 6
                    cellHeight: 48 + 6
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: radio.stations

                    // The tiles fade out over the last 3 % of the width. The
                    // software renderer draws no masks: there they are cut.
                    layer.enabled: visible && GraphicsEffects.available
                    // The effect is made apart from this file's scope; the
                    // tooling cannot see that it may read its ids.
                    // qmllint disable unqualified
                    layer.effect: MaskEffect {
                        mask: trailingFade
                    }
                    // qmllint enable unqualified

                    // A star taken from a favourite moves the grid with its spring.
                    remove: Transition {
                        enabled: radio.springing
                        SpringCurveAnimation {
                            property: "opacity"
                            to: 0
                            response: 0.3
                            dampingFraction: 0.6
                        }
                    }
                    add: Transition {
                        enabled: radio.springing
                        SpringCurveAnimation {
                            property: "opacity"
                            from: 0
                            to: 1
                            response: 0.3
                            dampingFraction: 0.6
                        }
                    }
                    displaced: Transition {
                        enabled: radio.springing
                        SpringCurveAnimation {
                            properties: "x,y"
                            response: 0.3
                            dampingFraction: 0.6
                        }
                        // A tile caught mid-way by another change shows whole.
                        NumberAnimation {
                            property: "opacity"
                            to: 1
                            duration: 0
                        }
                    }

                    // The delegate is a component of its own: the tooling cannot see that
                    // it may read this view's ids.
                    // qmllint disable unqualified
                    delegate: StationTile {
                        required property string stationId
                        current: stationId === radio.onAirId
                        favorite: radio.favoriteIds.indexOf(stationId) >= 0
                        onPlay: radio.play(station)
                        onToggleFavorite: radio.toggleFavorite(station)
                    }
                    // qmllint enable unqualified
                }

                Rectangle {
                    id: trailingFade
                    anchors.fill: grid
                    visible: false
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: "black" }
                        GradientStop { position: 0.97; color: "black" }
                        GradientStop { position: 1.0; color: "transparent" }
                    }
                }

                Column {
                    objectName: "emptyState"
                    visible: grid.count === 0
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: 4

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Symbol.text(radio.emptySymbol)
                        font.family: Symbol.fontFamily
                        font.pixelSize: 20
                        color: Qt.rgba(1, 1, 1, 0.35)
                    }
                    Label {
                        objectName: "emptyMessage"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: radio.emptyMessage
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: Qt.rgba(1, 1, 1, 0.55)
                    }
                }
            }
        }
    }
}
