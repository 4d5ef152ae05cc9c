import QtQuick
import Brimlet

// The activities page: which live activities, indicators and cards the notch
// shows, the companion tabs' opening and pinning, the languages of the quick
// translation and the assistant's servers on this machine.
Column {
    id: page

    required property SettingsViewModel view

    width: parent ? parent.width : implicitWidth
    spacing: 14

    SettingsGroup {
        objectName: "activitySwitches"
        SettingRow {
            title: "Głośność i jasność w notchu"
            icon: "speaker.wave.2.fill"
            key: "activity.volume"
        }
        SettingRow {
            title: "Dźwięk przy głośności i jasności"
            icon: "speaker.zzz.fill"
            key: "feedbackSound"
        }
        SettingRow {
            title: "Aktywności baterii"
            icon: "bolt.fill"
            key: "activity.battery"
        }
        SettingRow {
            title: "Aktywności Bluetooth"
            icon: "airpodspro"
            key: "activity.bluetooth"
        }
        SettingRow {
            title: "Kto używa mikrofonu i kamery"
            icon: "mic.fill"
            key: "privacy.indicator"
        }
        SettingRow {
            title: "Postęp pobierania i kopiowania"
            icon: "arrow.down.circle.fill"
            key: "downloads.indicator"
        }
        SettingRow {
            title: "Podłączone dyski i pendrive’y"
            icon: "externaldrive.fill"
            key: "activity.drives"
        }
        SettingRow {
            title: "Podłączane urządzenia i monitory"
            icon: "cable.connector"
            key: "activity.usb"
        }
        SettingRow {
            title: "Zrzuty ekranu w notchu"
            icon: "camera.viewfinder"
            key: "activity.screenshots"
        }
        SettingRow {
            objectName: "hideSystemThumbnail"
            visible: page.view.systemThumbnailSwitchable
            title: "Ukryj systemową miniaturę zrzutu"
            icon: "rectangle.bottomhalf.inset.filled"
            key: "screenshots.hideSystemPreview"
        }
        SettingRow {
            title: "Otwieraj Montażystów przy Kdenlive"
            icon: "film.stack"
            key: "editors.autoTab"
        }
        SettingRow {
            title: "Trzymaj Montażystów otwartych podczas montażu"
            icon: "pin.fill"
            key: "editors.autoPin"
        }
        SettingRow {
            title: "Otwieraj Grafików przy GIMP-ie, Inkscapie i Kricie"
            icon: "paintpalette.fill"
            key: "designers.autoTab"
        }
        SettingRow {
            title: "Trzymaj Grafików otwartych przy pracy w GIMP-ie, Inkscapie i Kricie"
            icon: "pin.fill"
            key: "designers.autoPin"
        }
        SettingRow {
            title: "Łącz z serwerem Script-Fu, który uruchamiasz w GIMP-ie (127.0.0.1)"
            icon: "link"
            key: "designers.scriptFu"
        }
        SettingRow {
            title: "Otwieraj Muzyków przy Ardourze i LMMS"
            icon: "pianokeys"
            key: "musicians.autoTab"
        }
        SettingRow {
            title: "Trzymaj Muzyków otwartych przy pracy w Ardourze i LMMS"
            icon: "pin.fill"
            key: "musicians.autoPin"
        }
        SettingRow {
            title: "Steruj transportem Ardoura przez jego OSC (UDP, port 3819) i tempem sesji przez jego serwer WebSockets (port 3818), tylko na 127.0.0.1"
            icon: "antenna.radiowaves.left.and.right"
            key: "musicians.ardourOsc"
        }
        SettingRow {
            title: "Otwieraj Biuro przy LibreOffice, ONLYOFFICE i PDF"
            icon: "briefcase.fill"
            key: "writers.autoTab"
        }
        SettingRow {
            title: "Otwieraj Internet przy Chromium, Chrome i Firefoksie"
            icon: "globe"
            key: "browser.autoTab"
        }
        SettingRow {
            title: "Trzymaj Internet otwarty przy przeglądaniu"
            icon: "pin.fill"
            key: "browser.autoPin"
        }
        SettingRow {
            title: "Czytaj karty Chromium przez port DevTools, z którym go uruchamiasz (--remote-debugging-port=9222, tylko 127.0.0.1)"
            icon: "link"
            key: "browser.devTools"
        }
        SettingRow {
            title: "Trzymaj Biuro otwarte przy pracy w programach biurowych"
            icon: "pin.fill"
            key: "writers.autoPin"
        }
        SettingRow {
            title: "Karta gotowego eksportu filmu"
            icon: "film"
            key: "editors.exports"
        }
        SettingRow {
            title: "Ostrzeżenie o słabej baterii akcesoriów"
            icon: "battery.25percent"
            key: "activity.lowBattery"
        }
        SettingRow {
            title: "Tłumacz zaznaczony obcy tekst"
            icon: "character.bubble.fill"
            key: "ai.autoTranslate"
        }
    }

    SettingsSectionTitle {
        topPadding: 4
        text: "Tłumacz w notchu"
    }
    SettingsDescription {
        text: "Na jaki język tłumaczy „Przetłumacz w notchu” z menu prawego przycisku, zakładka AI i zaznaczony obcy tekst. Drugi język jest używany, gdy tekst jest już w pierwszym."
    }
    SettingsGroup {
        ValueRow {
            title: "Tłumacz na"
            icon: "character.bubble.fill"
            TranslationLanguagePicker {
                objectName: "targetPicker"
            }
        }
        ValueRow {
            title: "Drugi język"
            icon: "arrow.left.arrow.right"
            TranslationLanguagePicker {
                objectName: "secondPicker"
                second: true
                secondDefault: page.view.secondLanguageDefault
            }
        }
    }
    SettingsSectionTitle {
        topPadding: 4
        text: "Serwery asystenta"
    }
    SettingsDescription {
        text: "Asystent i tłumacz korzystają z serwerów uruchomionych na tym komputerze, więc tekst nigdy go nie opuszcza."
    }
    SettingsGroup {
        ServerSettingRow {
            title: "Serwer modelu językowego"
            icon: "network"
            key: "ai.modelURL"
        }
        ServerSettingRow {
            title: "Model"
            icon: "cpu"
            key: "ai.model"
        }
        ServerSettingRow {
            title: "Języki modelu"
            icon: "globe"
            key: "ai.modelLanguages"
        }
        ServerSettingRow {
            title: "Serwer tłumacza"
            icon: "character.bubble.fill"
            key: "ai.translatorURL"
        }
    }
}
