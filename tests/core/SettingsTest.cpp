/*
 * Holds the settings to a table written out by hand: key, type and the value read while nothing is
 * stored. The first two tests compare that table with the registered settings and with the
 * defaults registered at start-up, and need no platform. The next two put a fake platform in place
 * first, because they read and write stored values through it. The last one checks how a tab is
 * matched to its switches.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

// One row of the table. The type has a field of its own because an invalid absent value carries
// none, so it could not be told from the variant.
struct Expected {
    const char* key;
    QMetaType::Type type;
    QVariant absent;  // invalid: absence is a state of its own
};

// The value of each key while it is absent, as the settings tables give it.
const QList<Expected>& expected() {
    using T = QMetaType;
    // Built on the first call and shared by the tests that walk it. In the last column {} gives an
    // invalid variant, which is not the same as "" or QStringList(): those are valid values that
    // happen to be empty. Whole numbers are written as qint64 so that the variant holds the
    // LongLong named beside it and not an int.
    static const QList<Expected> list{
        {"openOnHover", T::Bool, true},
        {"haptics", T::Bool, true},
        {"hotkey", T::Bool, true},
        {"cutoutStyle", T::QString, "auto"},
        {"alwaysOn.loginOptOut", T::Bool, false},
        {"AppleLanguages", T::QStringList, QStringList()},
        {"glassStyle", T::Bool, true},
        {"radio.onTop", T::Bool, true},
        {"beatBars", T::Bool, true},
        {"music.fullCover", T::Bool, true},
        {"appThemes", T::Bool, true},
        {"holidays", T::Bool, true},
        {"skin", T::QString, "mint"},
        {"notch.theme", T::QString, "classic"},
        {"openAnimation", T::QString, "drop"},
        {"gauge.style", T::QString, "liquid"},
        {"ticker.mode", T::QString, "date"},
        {"ticker.text", T::QString, ""},
        {"pet.kind", T::QString, "fox"},
        {"pet.inDock", T::Bool, false},
        {"countryCode", T::QString, {}},
        {"panelWeather", T::Bool, true},
        {"weather.forecastURL", T::QString, "https://api.open-meteo.com"},
        {"weather.geocoderURL", T::QString, "https://nominatim.openstreetmap.org"},
        {"hiddenTabs", T::QString, ""},
        {"tabOrder", T::QString, ""},
        {"mirror.size", T::QString, "medium"},
        {"mirror.shape", T::QString, "rounded"},
        {"mirror.blur", T::Bool, false},
        {"mirror.bulbs", T::Bool, true},
        {"mirror.lightLevel", T::Double, 1.0},
        {"prompter.text", T::QString, ""},
        {"prompter.speed", T::Double, 30.0},
        {"prompter.fontSize", T::Double, 18.0},
        {"activity.battery", T::Bool, true},
        {"activity.bluetooth", T::Bool, true},
        {"activity.lowBattery", T::Bool, true},
        {"activity.usb", T::Bool, true},
        {"activity.drives", T::Bool, true},
        {"activity.volume", T::Bool, true},
        {"feedbackSound", T::Bool, true},
        {"privacy.indicator", T::Bool, true},
        {"downloads.indicator", T::Bool, true},
        {"activity.screenshots", T::Bool, true},
        {"screenshots.hideSystemPreview", T::Bool, true},
        {"screenshots.changedSystemPreview", T::Bool, false},
        {"ai.autoTranslate", T::Bool, true},
        {"ai.target", T::QString, {}},
        {"ai.target2", T::QString, {}},
        {"ai.modelURL", T::QString, "http://127.0.0.1:11434"},
        {"ai.model", T::QString, "llama3.2"},
        {"ai.modelLanguages", T::QString, "en de fr it pt es hi th"},
        {"ai.translatorURL", T::QString, "http://127.0.0.1:5000"},
        {"editors.autoTab", T::Bool, true},
        {"editors.autoPin", T::Bool, true},
        {"designers.autoTab", T::Bool, true},
        {"designers.autoPin", T::Bool, true},
        {"musicians.autoTab", T::Bool, true},
        {"musicians.autoPin", T::Bool, true},
        {"writers.autoTab", T::Bool, true},
        {"writers.autoPin", T::Bool, true},
        {"browser.autoTab", T::Bool, true},
        {"browser.autoPin", T::Bool, true},
        {"editors.workTime", T::QVariantMap, {}},
        {"editors.lufsTarget", T::Double, {}},
        {"writers.workTime", T::QVariantMap, {}},
        {"writers.tools", T::QString, ""},
        {"writers.padPage", T::LongLong, qint64(0)},
        {"writers.goal", T::LongLong, qint64(500)},
        {"office.vat", T::Double, 23.0},
        {"office.amount", T::QString, "1000"},
        {"office.from", T::QString, "80"},
        {"office.to", T::QString, "100"},
        {"office.talkMinutes", T::LongLong, qint64(10)},
        {"browser.workTime", T::QVariantMap, {}},
        {"browser.devTools", T::Bool, false},
        {"browser.devToolsPort", T::LongLong, qint64(9222)},
        {"browser.tool", T::QString, "page"},
        {"browser.padPage", T::LongLong, qint64(0)},
        {"musicians.lufsTarget", T::Double, {}},
        {"musicians.tool", T::QString, "loudness"},
        {"musicians.padPage", T::LongLong, qint64(0)},
        {"musicians.bpm", T::Double, 120.0},
        {"musicians.key", T::LongLong, qint64(0)},
        {"musicians.minor", T::Bool, false},
        {"musicians.workTime", T::QVariantMap, {}},
        {"musicians.flTime", T::QVariantMap, {}},
        {"musicians.ardourOsc", T::Bool, false},
        {"editors.exports", T::Bool, true},
        {"editors.exportFolders", T::QStringList, QStringList()},
        {"editors.tool", T::QString, "loudness"},
        {"editors.fps", T::Double, 25.0},
        {"editors.safe.format", T::QString, {}},
        {"editors.safe.frame", T::QString, {}},
        {"designers.colors", T::QStringList, QStringList()},
        {"designers.workTime", T::QVariantMap, {}},
        {"designers.tool", T::QString, "colors"},
        {"designers.padPage", T::LongLong, qint64(0)},
        {"designers.sizeGroup", T::LongLong, qint64(0)},
        {"designers.ppi", T::Double, 300.0},
        {"designers.unit", T::QString, "mm"},
        {"designers.unitValue", T::QString, "210"},
        {"designers.ratioW", T::QString, "1920"},
        {"designers.ratioH", T::QString, "1080"},
        {"designers.newW", T::QString, "1080"},
        {"designers.scriptFu", T::Bool, false},
        {"designers.scriptFuPort", T::LongLong, qint64(10008)},
        {"widgetLayouts", T::QVariantMap, {}},
        {"nook.widgets", T::QString, {}},
        {"layout.todayPage", T::Bool, false},
        {"layout.monthBack", T::Bool, false},
        {"drop.lastWidget", T::QString, ""},
        {"tray.paths", T::QStringList, QStringList()},
        {"quickapps.paths", T::QStringList, QStringList()},
        {"todo.items", T::QByteArray, {}},
        {"send.destinations", T::QByteArray, {}},
        {"notes.text", T::QString, ""},
        {"pomodoro.work", T::LongLong, qint64(25)},
        {"audio.ignored", T::QStringList, QStringList()},
        {"updateFeedURL", T::QString, ""},
        {"whatsNew.lastVersion", T::QString, {}},
        {"SUHasLaunchedBefore", T::Bool, false},
        {"radio.country", T::QString, {}},
        {"radio.volume", T::Double, {}},
        {"radio.favorites", T::QByteArray, {}},
        {"radio.last", T::QByteArray, {}},
        {"radio.directoryURL", T::QString, "https://all.api.radio-browser.info/json/"},
        {"calendar.notchLeads", T::QByteArray, {}},
        {"calendar.target", T::QString, {}},
        {"calendar.newLead", T::LongLong, qint64(15)},
        {"calendar.skin", T::QString, "classic"},
        {"calendar.formerImported", T::Bool, false},
        {"reminders.leads", T::QString, "15"},
        {"reminders.sound", T::Bool, true},
        {"reminders.dismissed", T::QVariantMap, {}},
        {"debugEventForm", T::Bool, false},
        {"debugAbout", T::Bool, false},
        {"debugSettingsWindow", T::Bool, false},
        {"debugSettingsPage", T::QString, ""},
        {"debugReplay", T::Bool, false},
        {"debugExpanded", T::Bool, false},
        {"debugEditNook", T::Bool, false},
        {"debugFileDrag", T::Bool, false},
        {"debugTabs", T::Bool, false},
        {"debugMini", T::Bool, false},
        {"debugReactions", T::Bool, false},
        {"debugTab", T::QString, ""},
        {"debugHoliday", T::QString, {}},
        {"debugPet", T::QString, {}},
        {"debugPrivacy", T::QString, {}},
        {"debugWidgets", T::QString, {}},
        {"debugDrive", T::QString, {}},
        {"debugWeatherCode", T::LongLong, qint64(0)},
        {"debugRain", T::Double, {}},
    };
    return list;
}

// Compares in both directions: each row must find its setting, and the two sets of keys must
// match, so a setting added without a row fails as surely as a row without a setting. A new
// setting therefore needs its row here.
TEST(SettingsTest, EveryKeyHasTheTypeAndDefaultOfTheTables) {
    QSet<QString> keys;
    // Duplicates have to be caught in this loop, since the set keeps one copy of a key and the
    // comparison at the end could not show them.
    for (const SettingKey* setting : SettingKey::all()) {
        EXPECT_FALSE(keys.contains(setting->key()))
            << "made twice: " << setting->key().toStdString();
        keys.insert(setting->key());
    }
    QSet<QString> listed;
    for (const Expected& e : expected()) {
        // Entered before the lookup, so a row without a setting is reported by name below and also
        // makes the sets differ at the end.
        listed.insert(e.key);
        const auto it = std::find_if(SettingKey::all().begin(), SettingKey::all().end(),
                                     [&](const SettingKey* s) { return s->key() == e.key; });
        if (it == SettingKey::all().end()) {
            ADD_FAILURE() << "no setting for " << e.key;
            // Without this the checks below would dereference the end iterator.
            continue;
        }
        EXPECT_EQ((*it)->type(), e.type) << e.key;
        // For a row with {} this asks that the setting has no default at all; an empty string or a
        // zero would not do.
        EXPECT_EQ((*it)->absent(), e.absent) << e.key;
    }
    // The order of the rows does not matter, as sets are compared.
    EXPECT_EQ(keys, listed);
}

// Only booleans that are on by default belong in the registered map; a boolean that defaults to
// off, or a setting of another type, must have no entry there.
TEST(SettingsTest, StartUpRegistersTheBooleansThatDefaultToOn) {
    const QVariantMap registered = Settings::registeredDefaults();
    for (const Expected& e : expected()) {
        // The type is asked first because toBool() is also true for other values: the 25 of
        // "pomodoro.work" or the text "mint" would otherwise count as on.
        const bool on = e.type == QMetaType::Bool && e.absent.toBool();
        // value() gives an invalid variant for a key that is not in the map, which is what the
        // other rows expect.
        EXPECT_EQ(registered.value(e.key), on ? QVariant(true) : QVariant()) << e.key;
    }
}

// Stores one value under five keys at a time and reads it back through settings of different type,
// default and rule, so each row shows how the same stored value is taken by each of them.
TEST(SettingsTest, StoredValuesOfAnotherTypeReadAsTheRuleSays) {
    FakePlatform platform;
    // This pair differs only in its default, which tells a value that was read from one that fell
    // back: a stored 0 gives false for both, while the text "no" gives true and false, each its
    // own default.
    const Setting<bool> typedOn{"test.typedOn", true};
    const Setting<bool> typedOff{"test.typedOff", false};
    // Under this rule only a stored boolean false turns the setting off; a stored 0 leaves it on,
    // where the two above read false.
    const Setting<bool> switchOn{"test.switch", true, BoolRule::OnUnlessStoredFalse};
    const Setting<QString> text{"test.text", "auto"};
    // Made without a default and read through stored(), so absence comes back as nullopt instead
    // of a substitute.
    const Setting<QString> optional{"test.optional"};
    struct Case {
        QVariant stored;  // invalid: absent
        bool typedOn, typedOff, switchOn;
        QString text;
        std::optional<QString> optional;
    };
    for (const Case& c : {
             // Booleans and numbers do not read as text: "auto" stays and the optional is empty. A
             // stored "" is text like any other and is returned as it is, not replaced by the
             // default.
             Case{{}, true, false, true, "auto", std::nullopt},
             Case{false, false, false, false, "auto", std::nullopt},
             Case{true, true, true, true, "auto", std::nullopt},
             Case{qint64(0), false, false, true, "auto", std::nullopt},
             Case{"no", true, false, true, "no", "no"},
             Case{"", true, false, true, "", ""},
         }) {
        // Every key is overwritten in each pass, so nothing of the case before is left. The casts
        // give the list one element type; pointers to Setting<bool> and Setting<QString> could not
        // be deduced together.
        for (const SettingKey* s :
             {static_cast<const SettingKey*>(&typedOn), static_cast<const SettingKey*>(&typedOff),
              static_cast<const SettingKey*>(&switchOn), static_cast<const SettingKey*>(&text),
              static_cast<const SettingKey*>(&optional)})
            platform.defaults.setValue(s->key(), c.stored);
        // The absent case and the stored "" both leave an empty trace; the values in the failure
        // tell them apart.
        SCOPED_TRACE(c.stored.toString().toStdString());
        EXPECT_EQ(typedOn.value(), c.typedOn);
        EXPECT_EQ(typedOff.value(), c.typedOff);
        EXPECT_EQ(switchOn.value(), c.switchOn);
        EXPECT_EQ(text.value(), c.text);
        EXPECT_EQ(optional.stored(), c.optional);
        // Asks whether anything is there, not whether it fits: a stored false counts as stored
        // although value() answers "auto".
        EXPECT_EQ(text.isStored(), c.stored.isValid());
    }
}

// The reads come before isStored(), so a default written back by a read would be seen.
TEST(SettingsTest, ReadingNeverWritesTheDefault) {
    FakePlatform platform;
    EXPECT_EQ(Settings::skin.value(), "mint");
    EXPECT_TRUE(Settings::glassStyle.value());
    EXPECT_FALSE(Settings::skin.isStored());
    EXPECT_FALSE(Settings::glassStyle.isStored());
    // The same text as the default, yet it must be stored: a choice made explicitly is kept apart
    // from no choice until remove() takes it away.
    Settings::skin.set("mint");
    EXPECT_TRUE(Settings::skin.isStored());
    Settings::skin.remove();
    EXPECT_FALSE(Settings::skin.isStored());
}

TEST(SettingsTest, CompanionSwitchesByTab) {
    // Addresses are compared, so the lookup must hand out the setting itself and not an equal one.
    EXPECT_EQ(Settings::autoTab(NotchTab::Tab::Writers), &Settings::writersAutoTab);
    EXPECT_EQ(Settings::autoPin(NotchTab::Tab::Browser), &Settings::browserAutoPin);
    for (NotchTab::Tab tab : NotchTab::allTabs()) {
        const bool companion = NotchTab::isCompanionTab(tab);
        // A tab that is no companion must give null, so callers have to check before they use the
        // result.
        EXPECT_EQ(Settings::autoTab(tab) != nullptr, companion)
            << NotchTab::rawValue(tab).toStdString();
        if (companion) {
            // Reached for companions only, as the pointer is dereferenced. The key must be the
            // tab's raw value with the suffix, so renaming a raw value without its keys fails
            // here.
            EXPECT_EQ(Settings::autoPin(tab)->key(), NotchTab::rawValue(tab) + ".autoPin");
        }
    }
}

}  // namespace
