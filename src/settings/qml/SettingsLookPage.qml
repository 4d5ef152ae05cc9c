pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Brimlet

// The look page: the notch theme, the colour skin, the opening animation,
// the pet, the idle ticker, the gauge style, the calendar page's paper skin,
// the look switches and the applications hidden from the player.
Column {
    id: page

    // The settings view's model; the pickers alone show without one.
    property SettingsViewModel view

    width: parent ? parent.width : implicitWidth
    spacing: 14

    SettingBinding {
        id: skin
        key: "skin"
    }

    SettingsSectionTitle {
        text: "Motyw notcha"
    }
    SettingsDescription {
        text: "Tło, ramka, czcionka, przyciski i animacja ich kliknięcia."
    }
    NotchThemePicker {
        objectName: "themePicker"
        width: parent.width
    }
    SettingsGroup {
        ValueRow {
            title: "Skórka"
            icon: "swatchpalette.fill"
            Row {
                spacing: 4
                Repeater {
                    model: page.view ? page.view.skins : []
                    Item {
                        id: swatch
                        required property var modelData
                        objectName: "skin-" + modelData.raw
                        readonly property bool chosen: skin.value === modelData.raw
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 18

                        Rectangle {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            radius: 8
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop {
                                    position: 0
                                    color: swatch.modelData.accent
                                }
                                GradientStop {
                                    position: 1
                                    color: swatch.modelData.second
                                }
                            }
                            rotation: 45
                        }
                        Rectangle {
                            objectName: "skinRing"
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            radius: 8
                            color: "transparent"
                            border.width: 2
                            border.color: "white"
                            opacity: swatch.chosen ? 1 : 0
                        }
                        TapHandler {
                            onTapped: page.view.selectSkin(swatch.modelData.raw)
                        }
                        HelpTip {
                            text: swatch.modelData.help
                        }
                    }
                }
            }
        }
        ValueRow {
            title: "Animacja"
            icon: "sparkles"
            AnimationMenu {
                objectName: "animationMenuButton"
            }
        }
    }

    SettingsSectionTitle {
        topPadding: 4
        text: "Zwierzak w notchu"
    }
    SettingsDescription {
        text: "Śpi, gdy nic nie robisz, poci się przy dużym obciążeniu, tańczy do muzyki i chowa się przy słabej baterii."
    }
    PetPicker {
        objectName: "petPicker"
        width: parent.width
    }
    PetDockRow {
        objectName: "petDockRow"
        width: parent.width
    }

    SettingsSectionTitle {
        topPadding: 4
        text: "Napis w notchu"
    }
    SettingsDescription {
        text: "Gdy nic się nie dzieje, pod notchem przewija się od lewej do prawej pełna data z godziną albo Twój własny napis."
    }
    SettingsGroup {
        TickerSettings {}
    }

    SettingsSectionTitle {
        topPadding: 4
        text: "Wskaźniki procesora, pamięci i baterii"
    }
    GaugeStylePicker {
        objectName: "gaugeStylePicker"
        width: parent.width
    }

    SettingsSectionTitle {
        topPadding: 4
        text: "Skórka kalendarza"
    }
    CalendarSkinPicker {
        objectName: "calendarSkinPicker"
        width: parent.width
    }

    SettingsGroup {
        SettingRow {
            title: "Styl Liquid Glass"
            icon: "drop.fill"
            key: "glassStyle"
        }
        SettingRow {
            title: "Okładka na cały odtwarzacz"
            icon: "photo.fill"
            key: "music.fullCover"
        }
        SettingRow {
            title: "Radio zawsze na wierzchu"
            icon: "dot.radiowaves.left.and.right"
            key: "radio.onTop"
        }
        SettingRow {
            title: "Kolory programu lub strony w zakładkach"
            icon: "paintbrush.fill"
            key: "appThemes"
        }
        SettingRow {
            title: "Słupki w rytm muzyki"
            icon: "waveform"
            key: "beatBars"
        }
        SettingRow {
            title: "Deszcz i śnieg w panelu"
            icon: "cloud.snow.fill"
            key: "panelWeather"
        }
        SettingRow {
            title: "Motywy świąteczne"
            icon: "gift.fill"
            key: "holidays"
        }
    }

    HiddenPlayerAppsModel {
        id: hidden
    }
    SettingsSectionTitle {
        topPadding: 4
        text: "Ukryte w odtwarzaczu"
    }
    SettingsDescription {
        objectName: "hiddenApps"
        text: hidden.summary
        textFormat: Text.PlainText
    }
    PillButton {
        objectName: "showHiddenApps"
        visible: hidden.ids.length > 0
        title: "Pokaż je znowu w odtwarzaczu"
        symbol: "arrow.uturn.backward"
        onClicked: hidden.clear()
    }
}
