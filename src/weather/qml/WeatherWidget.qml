import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brimlet

// The weather tile of the widget board: over an animated scene of the
// current weather, the place, the clock, the symbol and temperature, the
// description with today's high and low, and the next hours. Without a
// forecast it shows a loading line, or asks for location access.
Item {
    id: root

    readonly property color glow: Qt.rgba(0.62, 0.80, 1.0, 1)

    WeatherWidgetModel {
        id: weather
        shown: root.visible
    }

    // The scene's painted layers keep inside the tile's rounded corners by
    // themselves: cut by a layer, each tick of their motion would draw the
    // window twice.
    RoundedOutline {
        id: tileOutline
        width: tile.width
        height: tile.height
        radius: tile.radius
    }

    Rectangle {
        id: tile
        anchors.fill: parent
        radius: 18
        color: "transparent"
        clip: true
        containmentMask: tileOutline

        // The scene, back to front; it takes no input.
        Item {
            objectName: "scene"
            anchors.fill: parent
            enabled: false

            Rectangle {
                objectName: "sky"
                anchors.fill: parent
                radius: 18
                gradient: Gradient {
                    GradientStop { position: 0; color: weather.skyTop }
                    GradientStop { position: 0.5; color: weather.skyMiddle }
                    GradientStop { position: 1; color: weather.skyBottom }
                }
            }
            WeatherSceneItem {
                objectName: "backLayer"
                anchors.fill: parent
                sceneLayer: 1
                symbol: weather.sceneSymbol
                night: weather.night
                darkHours: weather.darkHours
                interval: weather.storm ? 0.05 : 1 / 3
                timeScale: weather.storm ? 1 : 0.2
                reduceMotion: ReduceMotionSetting.on
                outline: tileOutline.path
            }
            DriftingClouds {
                objectName: "clouds"
                anchors.fill: parent
                visible: weather.cloudCount > 0
                count: weather.cloudCount
                cloudOpacity: weather.cloudOpacity
                speed: weather.cloudSpeed
                dark: weather.cloudDark
                speedFactor: weather.storm ? 1 : 0.2
                paused: ReduceMotionSetting.on
                outline: tileOutline.path
            }
            PrecipitationView {
                objectName: "precipitation"
                anchors.fill: parent
                visible: weather.emitterFall
                opacity: 0.75
                kind: weather.emitterFall ? weather.fallKind : ""
                intensity: weather.fallIntensity
                scale: 0.5
                outline: tileOutline.path
            }
            WeatherSceneItem {
                objectName: "frontLayer"
                anchors.fill: parent
                visible: weather.paintedFall
                sceneLayer: 2
                symbol: weather.sceneSymbol
                night: weather.night
                darkHours: weather.darkHours
                interval: 0.05
                reduceMotion: ReduceMotionSetting.on
                outline: tileOutline.path
            }
            Rectangle {
                objectName: "shade"
                anchors.fill: parent
                radius: 18
                gradient: Gradient {
                    GradientStop { position: 0.5; color: "transparent" }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.28) }
                }
            }
        }

        ColumnLayout {
            objectName: "forecast"
            visible: weather.face === "forecast"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            anchors.topMargin: 9
            anchors.bottomMargin: 9
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Label {
                    objectName: "city"
                    Layout.fillWidth: true
                    text: weather.city
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 9
                    font.weight: Font.Black
                    font.letterSpacing: 1.4
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    style: Text.Raised
                    styleColor: Qt.rgba(0, 0, 0, 0.35)
                }
                Label {
                    objectName: "clock"
                    text: weather.clock
                    color: "white"
                    font.pixelSize: 11
                    font.weight: Font.Medium
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    objectName: "symbol"
                    text: weather.symbol ? Symbol.text(weather.symbol) : ""
                    font.family: Symbol.fontFamily
                    font.pixelSize: 30
                    color: "white"
                    style: Text.Outline
                    styleColor: Qt.rgba(root.glow.r, root.glow.g, root.glow.b, 0.6)
                }
                Label {
                    objectName: "temperature"
                    text: weather.temperature
                    color: "white"
                    font.pixelSize: 38
                    font.weight: Font.Light
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 23
                    maximumLineCount: 1
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Label {
                        objectName: "summary"
                        Layout.fillWidth: true
                        text: weather.summary
                        color: "white"
                        opacity: 0.92
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.8
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 6
                    }
                    Label {
                        objectName: "highLow"
                        text: weather.highLow
                        color: "white"
                        opacity: 0.92
                        font.pixelSize: 9
                        font.weight: Font.DemiBold
                        font.letterSpacing: 0.8
                    }
                }
            }

            Item { Layout.fillHeight: true }

            RowLayout {
                objectName: "hours"
                Layout.fillWidth: true
                spacing: 0
                // qmllint disable unqualified
                Repeater {
                    model: weather.hours
                    delegate: ColumnLayout {
                        objectName: "hourCell"
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        spacing: 2
                        Label {
                            objectName: "hourLabel"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.label
                            color: "white"
                            opacity: 0.9
                            font.pixelSize: 8
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.6
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            Layout.preferredHeight: 15
                            verticalAlignment: Text.AlignVCenter
                            text: Symbol.text(modelData.symbol)
                            font.family: Symbol.fontFamily
                            font.pixelSize: 12
                            color: "white"
                        }
                        Label {
                            objectName: "hourTemperature"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.temperature
                            color: "white"
                            font.pixelSize: 11
                            font.weight: Font.Medium
                        }
                    }
                }
                // qmllint enable unqualified
            }
        }

        Column {
            objectName: "stateFace"
            visible: weather.face !== "forecast"
            anchors.centerIn: parent
            width: parent.width - 20
            spacing: 6

            Label {
                visible: weather.face === "permission"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Symbol.text("location.slash.fill")
                font.family: Symbol.fontFamily
                font.pixelSize: 20
                color: "white"
            }
            Label {
                objectName: "stateText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: weather.face !== "permission" ? qsTr("Ładowanie pogody…")
                      : weather.locationHelpShown ? weather.locationHelp
                      : weather.permissionText
                color: "white"
                font.pixelSize: 10
                font.weight: weather.face === "permission" ? Font.Normal : Font.Medium
            }
            NotchButton {
                id: locationButton
                objectName: "enableLocation"
                visible: weather.face === "permission"
                anchors.horizontalCenter: parent.horizontalCenter
                // How to allow Brimlet where the desktop has no settings to open.
                property string help: weather.locationHelp
                onClicked: weather.openLocationSettings()
                HelpTip {
                    text: locationButton.help
                    when: locationButton.help !== "" && !weather.locationHelpShown
                }
                label: Rectangle {
                    implicitWidth: enableText.implicitWidth + 20
                    implicitHeight: enableText.implicitHeight + 8
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.25)
                    Label {
                        id: enableText
                        anchors.centerIn: parent
                        objectName: "enableLocationLabel"
                        // The label is made by the button's loader, which cannot make
                        // bound components on Qt 6.4: the tooling cannot see that it
                        // may read this view's ids.
                        text: weather.locationLabel  // qmllint disable unqualified
                        color: "white"
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        // Only the forecast opens on a tap; the faces without one answer
        // nothing but their own button, so the tile's help keeps to the forecast.
        readonly property bool opensForecast: weather.face === "forecast"

        TapHandler {
            enabled: tile.opensForecast
            onTapped: weather.open()
        }
        HelpTip {
            // Read again each time the tile shows: a weather program may have
            // been installed meanwhile.
            text: weather.openHelp
            when: tile.opensForecast && weather.notice === ""
        }

        // Why a tap opened nothing, over the forecast, at the tap.
        Rectangle {
            objectName: "notice"
            visible: weather.notice !== ""
            anchors.fill: parent
            radius: 18
            color: Qt.rgba(0, 0, 0, 0.72)
            Label {
                objectName: "noticeText"
                anchors.fill: parent
                anchors.margins: 12
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: 8
                text: weather.notice
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 11
                font.weight: Font.Medium
            }
        }
    }
}
