#pragma once

#include "core/NotchTab.h"
#include "core/Setting.h"

// Every setting the program reads, with its type and its value when absent.
// Readers and the settings pages go through these, never through a bare key.
namespace Settings {

constexpr auto OnUnlessStoredFalse = BoolRule::OnUnlessStoredFalse;

// --- General ---------------------------------------------------------------
inline const Setting<bool> openOnHover{"openOnHover", true};
inline const Setting<bool> haptics{"haptics", true};
inline const Setting<bool> hotkey{"hotkey", true};
inline const Setting<QString> cutoutStyle{"cutoutStyle", "auto"};
inline const Setting<bool> loginOptOut{"alwaysOn.loginOptOut", false};
// The user interface's language chosen in the settings: its first code.
inline const Setting<QStringList> interfaceLanguages{"AppleLanguages"};

// --- Look ------------------------------------------------------------------
inline const Setting<bool> glassStyle{"glassStyle", true, OnUnlessStoredFalse};
inline const Setting<bool> radioOnTop{"radio.onTop", true, OnUnlessStoredFalse};
inline const Setting<bool> beatBars{"beatBars", true};
inline const Setting<bool> musicFullCover{"music.fullCover", true};
inline const Setting<bool> appThemes{"appThemes", true, OnUnlessStoredFalse};
inline const Setting<bool> holidays{"holidays", true, OnUnlessStoredFalse};
inline const Setting<QString> skin{"skin", "mint"};
inline const Setting<QString> notchTheme{"notch.theme", "classic"};
inline const Setting<QString> openAnimation{"openAnimation", "drop"};
inline const Setting<QString> gaugeStyle{"gauge.style", "liquid"};
inline const Setting<QString> tickerMode{"ticker.mode", "date"};
inline const Setting<QString> tickerText{"ticker.text", ""};
inline const Setting<QString> petKind{"pet.kind", "fox"};
inline const Setting<bool> petInDock{"pet.inDock", false};
// Written by the weather service with the located country; absent: the locale's.
inline const Setting<QString> countryCode{"countryCode"};

// --- Weather ---------------------------------------------------------------
inline const Setting<bool> panelWeather{"panelWeather", true};
// The forecast service (answering "/v1/forecast") and the reverse geocoder
// (a Nominatim-compatible "/reverse").
inline const Setting<QString> forecastAddress{"weather.forecastURL", "https://api.open-meteo.com"};
inline const Setting<QString> geocoderAddress{"weather.geocoderURL",
                                              "https://nominatim.openstreetmap.org"};

// --- Tabs ------------------------------------------------------------------
inline const Setting<QString> hiddenTabs{"hiddenTabs", ""};
inline const Setting<QString> tabOrder{"tabOrder", ""};
inline const Setting<QString> mirrorSize{"mirror.size", "medium"};
inline const Setting<QString> mirrorShape{"mirror.shape", "rounded"};
inline const Setting<bool> mirrorBlur{"mirror.blur", false};
inline const Setting<bool> mirrorBulbs{"mirror.bulbs", true};
inline const Setting<double> mirrorLightLevel{"mirror.lightLevel", 1.0};
inline const Setting<QString> prompterText{"prompter.text", ""};
inline const Setting<double> prompterSpeed{"prompter.speed", 30.0};
inline const Setting<double> prompterFontSize{"prompter.fontSize", 18.0};

// --- Activities ------------------------------------------------------------
inline const Setting<bool> batteryActivities{"activity.battery", true};
inline const Setting<bool> bluetoothActivities{"activity.bluetooth", true, OnUnlessStoredFalse};
inline const Setting<bool> lowBatteryWarnings{"activity.lowBattery", true, OnUnlessStoredFalse};
inline const Setting<bool> deviceIndicator{"activity.usb", true, OnUnlessStoredFalse};
inline const Setting<bool> driveActivities{"activity.drives", true, OnUnlessStoredFalse};
inline const Setting<bool> volumeActivities{"activity.volume", true};
inline const Setting<bool> feedbackSound{"feedbackSound", true};
inline const Setting<bool> privacyIndicator{"privacy.indicator", true, OnUnlessStoredFalse};
inline const Setting<bool> downloadIndicator{"downloads.indicator", true, OnUnlessStoredFalse};
inline const Setting<bool> screenshotCards{"activity.screenshots", true, OnUnlessStoredFalse};
inline const Setting<bool> hideSystemScreenshot{"screenshots.hideSystemPreview", true,
                                                OnUnlessStoredFalse};
// True while the system's screenshot thumbnail is off because we turned it off.
inline const Setting<bool> changedSystemScreenshot{"screenshots.changedSystemPreview", false};
inline const Setting<bool> autoTranslate{"ai.autoTranslate", true, OnUnlessStoredFalse};
// Absent: AssistantModel::defaultTarget and AssistantModel::secondLanguage.
inline const Setting<QString> aiTarget{"ai.target"};
inline const Setting<QString> aiSecondTarget{"ai.target2"};
// The language model and the translator, both served on this machine: an
// Ollama-compatible server with the model it answers with and the languages
// that model writes well (others go through English), and a
// LibreTranslate-compatible server.
inline const Setting<QString> modelAddress{"ai.modelURL", "http://127.0.0.1:11434"};
inline const Setting<QString> modelName{"ai.model", "llama3.2"};
inline const Setting<QString> modelLanguages{"ai.modelLanguages", "en de fr it pt es hi th"};
inline const Setting<QString> translatorAddress{"ai.translatorURL", "http://127.0.0.1:5000"};

// Switching to a companion's tab while it is in front, and pinning the notch
// open on it.
inline const Setting<bool> editorsAutoTab{"editors.autoTab", true, OnUnlessStoredFalse};
inline const Setting<bool> editorsAutoPin{"editors.autoPin", true, OnUnlessStoredFalse};
inline const Setting<bool> designersAutoTab{"designers.autoTab", true, OnUnlessStoredFalse};
inline const Setting<bool> designersAutoPin{"designers.autoPin", true, OnUnlessStoredFalse};
inline const Setting<bool> musiciansAutoTab{"musicians.autoTab", true, OnUnlessStoredFalse};
inline const Setting<bool> musiciansAutoPin{"musicians.autoPin", true, OnUnlessStoredFalse};
inline const Setting<bool> writersAutoTab{"writers.autoTab", true, OnUnlessStoredFalse};
inline const Setting<bool> writersAutoPin{"writers.autoPin", true, OnUnlessStoredFalse};
inline const Setting<bool> browserAutoTab{"browser.autoTab", true, OnUnlessStoredFalse};
inline const Setting<bool> browserAutoPin{"browser.autoPin", true, OnUnlessStoredFalse};
// The two above for a companion tab; null for any other tab.
const Setting<bool>* autoTab(NotchTab::Tab tab);
const Setting<bool>* autoPin(NotchTab::Tab tab);
// The work-time log of the video editor: day -> project -> seconds.
inline const Setting<QVariantMap> editorsWorkTime{"editors.workTime"};
// The loudness the editors' read-outs compare with, in LUFS; absent: -14.
inline const Setting<double> editorsLufsTarget{"editors.lufsTarget"};
// The raw name of the editors tab's chosen tool.
inline const Setting<QString> editorsTool{"editors.tool", "loudness"};
// The timecode calculator's frame rate.
inline const Setting<double> editorsFps{"editors.fps", 25.0};
// The safe-zone overlay's format (raw name) and its frame as "{{x, y}, {w, h}}"
// in screen points, y growing upward from the primary screen's bottom.
inline const Setting<QString> editorsSafeFormat{"editors.safe.format"};
inline const Setting<QString> editorsSafeFrame{"editors.safe.frame"};
// The work-time log of the writing applications: day -> project -> seconds.
inline const Setting<QVariantMap> writersWorkTime{"writers.workTime"};
// The writers tab's chosen tool per kind of document ("docs=count,sheets=stats"),
// its pad page and the word goal of a writing session.
inline const Setting<QString> writersTools{"writers.tools", ""};
inline const Setting<qint64> writersPadPage{"writers.padPage", 0};
inline const Setting<qint64> writersGoal{"writers.goal", 500};
// The office calculators: VAT rate in percent, the amounts as typed, and the
// planned length of a talk in minutes.
inline const Setting<double> officeVat{"office.vat", 23};
inline const Setting<QString> officeAmount{"office.amount", "1000"};
inline const Setting<QString> officeFrom{"office.from", "80"};
inline const Setting<QString> officeTo{"office.to", "100"};
inline const Setting<qint64> officeTalkMinutes{"office.talkMinutes", 10};
// The work-time log of the browser: day -> site -> seconds.
inline const Setting<QVariantMap> browserWorkTime{"browser.workTime"};
// Chromium's DevTools port, which the user opens by starting Chromium with
// --remote-debugging-port: reached on this machine's loopback at the port,
// only while the link is turned on.
inline const Setting<bool> browserDevTools{"browser.devTools", false};
inline const Setting<qint64> browserDevToolsPort{"browser.devToolsPort", 9222};
// The browser tab's chosen tool (raw name) and its pad page.
inline const Setting<QString> browserTool{"browser.tool", "page"};
inline const Setting<qint64> browserPadPage{"browser.padPage", 0};
// The musicians' own loudness target, in LUFS; absent: -14.
inline const Setting<double> musiciansLufsTarget{"musicians.lufsTarget"};
// The musicians tab: its chosen tool, the pad's page, the tempo in BPM, the
// key (pitch class above C) and its mode, and the two work-time logs.
inline const Setting<QString> musiciansTool{"musicians.tool", "loudness"};
inline const Setting<qint64> musiciansPadPage{"musicians.padPage", 0};
inline const Setting<double> musiciansBpm{"musicians.bpm", 120.0};
inline const Setting<qint64> musiciansKey{"musicians.key", 0};
inline const Setting<bool> musiciansMinor{"musicians.minor", false};
inline const Setting<QVariantMap> musiciansWorkTime{"musicians.workTime"};
inline const Setting<QVariantMap> musiciansFlTime{"musicians.flTime"};
// Ardour's OSC surface on 127.0.0.1: off unless the user turns it on.
inline const Setting<bool> musiciansArdourOsc{"musicians.ardourOsc", false};
// The export watcher scans its folders; only a stored false turns it off.
inline const Setting<bool> editorsExports{"editors.exports", true, OnUnlessStoredFalse};
// The folders the user added to the export watcher's, in the order added.
inline const Setting<QStringList> editorsExportFolders{"editors.exportFolders"};

// --- Designers ----------------------------------------------------------------
// Picked colours as hex texts, newest first.
inline const Setting<QStringList> designersColors{"designers.colors"};
inline const Setting<QVariantMap> designersWorkTime{"designers.workTime"};
inline const Setting<QString> designersTool{"designers.tool", "colors"};
inline const Setting<qint64> designersPadPage{"designers.padPage", 0};
inline const Setting<qint64> designersSizeGroup{"designers.sizeGroup", 0};
inline const Setting<double> designersPpi{"designers.ppi", 300.0};
inline const Setting<QString> designersUnit{"designers.unit", "mm"};
inline const Setting<QString> designersUnitValue{"designers.unitValue", "210"};
inline const Setting<QString> designersRatioW{"designers.ratioW", "1920"};
inline const Setting<QString> designersRatioH{"designers.ratioH", "1080"};
inline const Setting<QString> designersNewW{"designers.newW", "1080"};
// GIMP's Script-Fu server, which the user starts in GIMP: reached on this
// machine's loopback at the port, only while the link is turned on.
inline const Setting<bool> designersScriptFu{"designers.scriptFu", false};
inline const Setting<qint64> designersScriptFuPort{"designers.scriptFuPort", 10008};

// --- Stores ----------------------------------------------------------------
inline const Setting<QVariantMap> widgetLayouts{"widgetLayouts"};
// The single board of old versions, read while "widgetLayouts" is unusable.
inline const Setting<QString> legacyNookWidgets{"nook.widgets"};
inline const Setting<bool> todayPageMigrated{"layout.todayPage", false};
inline const Setting<bool> monthBackMigrated{"layout.monthBack", false};
inline const Setting<QString> lastDropWidget{"drop.lastWidget", ""};
inline const Setting<QStringList> trayPaths{"tray.paths"};
inline const Setting<QStringList> quickAppPaths{"quickapps.paths"};
inline const Setting<QByteArray> todoItems{"todo.items"};
inline const Setting<QByteArray> sendDestinations{"send.destinations"};
inline const Setting<QString> notesText{"notes.text", ""};
inline const Setting<qint64> pomodoroWork{"pomodoro.work", 25};
// Applications kept out of the player, by their ids.
inline const Setting<QStringList> ignoredAudioApps{"audio.ignored"};

// --- Radio -------------------------------------------------------------------
// The popular list's country; absent: the locale's region, else "PL".
inline const Setting<QString> radioCountry{"radio.country"};
inline const Setting<double> radioVolume{"radio.volume"};
// Station JSON bytes: the favourites' array and the last station's object.
inline const Setting<QByteArray> radioFavorites{"radio.favorites"};
inline const Setting<QByteArray> radioLast{"radio.last"};
// The station directory's address, ending in "/json/".
inline const Setting<QString> radioDirectory{"radio.directoryURL",
                                             "https://all.api.radio-browser.info/json/"};

// --- Calendar and reminders -----------------------------------------------
// The notch's own lead per event, as compact JSON bytes.
inline const Setting<QByteArray> notchLeads{"calendar.notchLeads"};
// The calendar of the last new event; absent: the store's default.
inline const Setting<QString> calendarTarget{"calendar.target"};
inline const Setting<qint64> newEventLead{"calendar.newLead", 15};
// The raw name of the calendar page's paper skin.
inline const Setting<QString> calendarSkin{"calendar.skin", "classic"};
// The calendars kept before the calendar server took over were taken in.
inline const Setting<bool> formerCalendarsImported{"calendar.formerImported", false};
// Minutes before every event, ascending, joined with ",".
inline const Setting<QString> reminderLeads{"reminders.leads", "15"};
inline const Setting<bool> reminderSound{"reminders.sound", true, OnUnlessStoredFalse};
// Dismissed reminder ids, each with its event's start in seconds since 1970.
inline const Setting<QVariantMap> dismissedReminders{"reminders.dismissed"};

// --- Updates and first launch ----------------------------------------------
inline const Setting<QString> updateFeed{"updateFeedURL", ""};
inline const Setting<QString> whatsNewLastVersion{"whatsNew.lastVersion"};
// Left by the updater of old versions: its presence marks an existing user.
inline const Setting<bool> hasLaunchedBefore{"SUHasLaunchedBefore", false};

// --- Developer switches ----------------------------------------------------
inline const Setting<bool> debugAbout{"debugAbout", false};
inline const Setting<bool> debugSettingsWindow{"debugSettingsWindow", false};
inline const Setting<QString> debugSettingsPage{"debugSettingsPage", ""};
inline const Setting<bool> debugReplay{"debugReplay", false};
inline const Setting<bool> debugExpanded{"debugExpanded", false};
inline const Setting<bool> debugEditNook{"debugEditNook", false};
inline const Setting<bool> debugFileDrag{"debugFileDrag", false};
inline const Setting<bool> debugTabs{"debugTabs", false};
inline const Setting<bool> debugMini{"debugMini", false};
// The reaction row of the social site shows from the start.
inline const Setting<bool> debugReactions{"debugReactions", false};
inline const Setting<QString> debugTab{"debugTab", ""};
inline const Setting<QString> debugHoliday{"debugHoliday"};
// The raw name of a pet mood that replaces the mood rule.
inline const Setting<QString> debugPet{"debugPet"};
inline const Setting<QString> debugPrivacy{"debugPrivacy"};
inline const Setting<QString> debugWidgets{"debugWidgets"};
// A volume path announced as mounted shortly after start.
inline const Setting<QString> debugDrive{"debugDrive"};
inline const Setting<bool> debugEventForm{"debugEventForm", false};
// Stand in for the forecast's weather code (1 or more) and precipitation.
inline const Setting<qint64> debugWeatherCode{"debugWeatherCode", 0};
inline const Setting<double> debugRain{"debugRain"};

// The Boolean defaults, for UserDefaults::registerDefaults at start-up.
QVariantMap registeredDefaults();

}  // namespace Settings
