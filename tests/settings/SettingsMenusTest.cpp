/*
 * Covers the menus of the settings: interface language, opening animation and translation
 * languages, with the release notes' language and the app's own locale beside them. The menu
 * models read the stored value when asked and write it back on a choice, so the tests alternate
 * between changing defaults and asking a model. Language choices also request a relaunch, which
 * the fixture lets the fake agent count. The default locale and installed translations belong to
 * the whole process, so tests that change the locale put it back at the end.
 */
#include <gtest/gtest.h>

#include <QCollator>
#include <QCoreApplication>

#include "assistant/AssistantModel.h"
#include "assistant/LanguageDisplayName.h"
#include "core/OpenAnimation.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "settings/InterfaceLanguage.h"
#include "settings/SettingsMenus.h"
#include "settings/TranslationLanguagePickerModel.h"
#include "settings/WhatsNew.h"
#include "support/QtPrinters.h"

namespace {

// A relaunch of a process the keep-alive agent runs goes to the agent: the
// fake records it without starting anything.
struct LanguageMenuTest : ::testing::Test {
    // Must be set before a choice is made, as it is what sends a relaunch to the recording agent.
    LanguageMenuTest() { platform.keepAliveAgent.runsUs = true; }
    size_t relaunches() const { return platform.keepAliveAgent.requests.size(); }
    FakePlatform platform;
};

TEST_F(LanguageMenuTest, TheLabelNamesOnlyALanguageOfTheMenu) {
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(), "Język"},
        {QStringList{"de"}, "Deutsch"},
        {QStringList{"zh-Hant", "en"}, "繁體中文"},
        {QStringList{"pt"}, "Język"},  // not in the menu
        {QStringList{}, "Język"},
        {"de", "Język"},  // not a list
        {QVariantList{1, 2}, "Język"},
    };
    // One model serves all cases, so each label must come from what is stored at that moment and
    // not from an earlier answer.
    LanguageMenuModel menu;
    for (const auto& [stored, label] : cases) {
        if (stored.isValid())
            platform.defaults.setValue("AppleLanguages", stored);
        else
            platform.defaults.remove("AppleLanguages");
        EXPECT_EQ(menu.label(), label) << label;
    }
    EXPECT_EQ(menu.entries().size(), 22);
}

TEST_F(LanguageMenuTest, AChoiceIsStoredAndRelaunchesUnlessAlreadyInForce) {
    LanguageMenuModel menu;
    menu.resetToSystem();  // no override: nothing to do
    EXPECT_EQ(relaunches(), 0u);

    menu.choose("de");
    EXPECT_EQ(platform.defaults.stringList("AppleLanguages"), QStringList{"de"});
    EXPECT_EQ(relaunches(), 1u);
    EXPECT_EQ(menu.current(), "de");

    // Choosing the language already in force must not restart the app a second time.
    menu.choose("de");
    EXPECT_EQ(relaunches(), 1u);
    menu.choose("../../etc");  // no language of the menu
    EXPECT_EQ(platform.defaults.stringList("AppleLanguages"), QStringList{"de"});
    EXPECT_EQ(relaunches(), 1u);

    // Going back to the system's language removes the key instead of storing a value, and counts
    // as a change: the second relaunch.
    menu.resetToSystem();
    EXPECT_FALSE(platform.defaults.hasStoredValue("AppleLanguages"));
    EXPECT_EQ(relaunches(), 2u);
}

TEST_F(LanguageMenuTest, AnUnknownOverrideIsStillRemovedBySystem) {
    // The menu has no "pt", so its label would show no choice, yet an override is stored.
    // Resetting has to go by the stored key and not by the menu's entries.
    platform.defaults.setValue("AppleLanguages", QStringList{"pt"});
    LanguageMenuModel menu;
    menu.resetToSystem();
    EXPECT_FALSE(platform.defaults.hasStoredValue("AppleLanguages"));
    EXPECT_EQ(relaunches(), 1u);
}

// Polish without a choice, whatever the system's locale (C or English here).
TEST_F(LanguageMenuTest, TheReleaseNotesFollowTheAppsLanguage) {
    EXPECT_EQ(WhatsNew::language(), "pl");
    platform.defaults.setValue("AppleLanguages", QStringList{"pt-BR"});
    EXPECT_EQ(WhatsNew::language(), "pt-BR");
    // A code without release notes of its own falls back to Polish, the same as no choice at all.
    platform.defaults.setValue("AppleLanguages", QStringList{"xx"});
    EXPECT_EQ(WhatsNew::language(), "pl");
}

// Qt's own dialogs too: their buttons speak the same language.
TEST_F(LanguageMenuTest, TheAppSpeaksPolishUnlessAnotherLanguageWasChosen) {
    // Kept so that the last line can restore it; other tests in this process use the default
    // locale too.
    const QLocale before;
    const struct {
        QVariant stored;
        QLocale::Language language;
        const char* cancel;
    } cases[] = {
        {QVariant(), QLocale::Polish, "Anuluj"},
        {QStringList{"pt"}, QLocale::Polish, "Anuluj"},  // not in the menu
        {QStringList{"de"}, QLocale::German, "Abbrechen"},
        // Qt has no Romanian texts: its English ones, not the German left over.
        {QStringList{"ro"}, QLocale::Romanian, "Cancel"},
        {QStringList{"en"}, QLocale::English, "Cancel"},
    };
    // The order of the cases matters: Romanian comes right after German, which shows that the
    // earlier translation is removed.
    for (const auto& c : cases) {
        if (c.stored.isValid())
            platform.defaults.setValue("AppleLanguages", c.stored);
        else
            platform.defaults.remove("AppleLanguages");
        // Reset before each case, so that the language found afterwards can only come from
        // apply().
        QLocale::setDefault(QLocale::c());
        InterfaceLanguage::apply();
        const std::string stored = c.stored.toStringList().join(',').toStdString();
        EXPECT_EQ(QLocale().language(), c.language) << stored;
        // Asks for a text of Qt's own, which shows that the translation is installed and not just
        // the locale set.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancel) << stored;
    }
    // Starts from C with nothing stored, so the Polish name for English below has to come from
    // apply() choosing Polish.
    QLocale::setDefault(QLocale::c());
    platform.defaults.remove("AppleLanguages");
    InterfaceLanguage::apply();
    EXPECT_EQ(languageDisplayName("en"), "Angielski") << "not the system's English";
    QLocale::setDefault(before);
}

TEST(AnimationMenu, AChoiceIsStoredAndReplayedEvenWhenAlreadyChosen) {
    FakePlatform platform;
    int replays = 0;
    QObject context;
    platform.notifications.addObserver(replayAnimationNotification, &context,
                                       [&](const Notification&) { ++replays; });
    AnimationMenuModel menu;
    // A stored name that is no animation is read as "drop", the default.
    platform.defaults.setValue("openAnimation", "Wobble");
    EXPECT_EQ(menu.current(), "drop");
    EXPECT_EQ(menu.label(), "Kropla");
    EXPECT_EQ(menu.animations().size(), 13);

    menu.choose("jelly");
    EXPECT_EQ(Settings::openAnimation.value(), "jelly");
    EXPECT_EQ(menu.label(), "Galaretka");
    // The repeat stores nothing new but must still replay, hence two replays for two choices.
    menu.choose("jelly");
    EXPECT_EQ(replays, 2);
    // An unknown name is turned away whole: no replay, and "jelly" stays stored.
    menu.choose("wobble");
    EXPECT_EQ(replays, 2);
    EXPECT_EQ(Settings::openAnimation.value(), "jelly");
}

TEST(TranslationLanguagePicker, OffersTheChoiceEvenWhenNotListedAndSortsByName) {
    FakePlatform platform;
    // "fa" is the current choice but not among the three codes offered, so it is added as a fourth
    // row; otherwise the picker could not show its own selection.
    const QStringList rows = TranslationLanguagePickerModel::rowCodes({"en", "pl", "de"}, "fa");
    EXPECT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows.contains("fa"));
    QStringList names;
    for (const QString& code : rows) names << languageDisplayName(code);
    // The names are compared by the locale's collation and not by character codes, which would put
    // accented letters after z.
    QCollator collator;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [&](const auto& a, const auto& b) {
        return collator.compare(a, b) < 0;
    })) << names.join(", ").toStdString();
    // A choice that is already listed is not added twice, so two codes stay two rows.
    EXPECT_EQ(TranslationLanguagePickerModel::rowCodes({"en", "pl"}, "pl").size(), 2);
}

TEST(TranslationLanguagePicker, NamesAreInTheAppsLanguageAndUnknownCodesShowThemselves) {
    const QLocale before;
    QLocale::setDefault(QLocale("pl_PL"));
    EXPECT_EQ(languageDisplayName("de"), "Niemiecki");
    // No language name is known for this code, so the code itself is shown, with a capital first
    // letter like the other names.
    EXPECT_EQ(languageDisplayName("xq"), "Xq");
    QLocale::setDefault(QLocale("en_US"));
    EXPECT_EQ(languageDisplayName("de"), "German");
    QLocale::setDefault(before);
}

TEST(TranslationLanguagePicker, TheTargetGoesToTheAssistantAndTheSecondToItsKey) {
    FakePlatform platform;
    Settings::aiTarget.set("en");
    TranslationLanguagePickerModel target;
    TranslationLanguagePickerModel second;
    // This switches the picker from the assistant's target language to the second one, which is
    // stored under its own key.
    second.setSecond(true);
    second.setSecondDefault("pl");
    EXPECT_EQ(target.selection(), "en");
    EXPECT_EQ(second.selection(), "pl");
    // The "pl" shown so far is the default handed in; showing it must not store it.
    EXPECT_FALSE(Settings::aiSecondTarget.isStored());

    target.choose("de");
    // The target is read back through the shared assistant model, which shows that the picker
    // hands the choice on and does not just keep it.
    EXPECT_EQ(AssistantModel::shared().target(), "de");
    EXPECT_EQ(target.selection(), "de");
    second.choose("fr");
    EXPECT_EQ(Settings::aiSecondTarget.value(), "fr");
    EXPECT_EQ(second.selection(), "fr");
    EXPECT_EQ(target.rows().size(), 15);
}

}  // namespace
