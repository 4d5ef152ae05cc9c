/*
 * Checks the assistant's rules for running actions: which text it accepts, what it says when it
 * cannot go on, which language a translation is asked for, and when opening a notch translates
 * unasked. A test sets up the fakes, calls the shared model and reads back its text, message or
 * translation request. Where the model is used, the fake platform is made first and stored
 * settings are written before shared() is called, so that the model meets them. Translations are
 * checked as requests, since nothing here carries them out.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTest>

#include "assistant/AssistantModel.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "widgets/WidgetStore.h"

namespace {

using Action = AssistantModel::Action;

void copy(FakePlatform& platform, const QString& text, const QString& marker = {}) {
    auto item = std::make_unique<QMimeData>();
    item->setText(text);
    // The marker goes in as one more format beside the text, so the text itself could still be
    // read; the reader has to refuse it because of the marker.
    if (!marker.isEmpty()) item->setData(marker, "1");
    platform.pasteboard.write(std::move(item));
}

// Text handed in is trimmed and noted as the last selection, with no file name in its origin. The
// copy is noted as well but does not become the text.
TEST(AssistantModelTest, HandedTextCountsAsTheSelectionAndTheCopyAsSeen) {
    FakePlatform platform;
    copy(platform, "what was copied before");
    AssistantModel& model = AssistantModel::shared();

    model.runAction("  Ala ma kota.\n", Action::Summarize);

    EXPECT_EQ(model.text(), "Ala ma kota.");
    EXPECT_EQ(model.origin(),
              (AssistantModel::Origin{AssistantModel::Origin::Kind::Selection, {}}));
    EXPECT_EQ(model.lastSelection(), "Ala ma kota.");
    EXPECT_EQ(model.lastAction(), Action::Summarize);
    // The copy is read off the main thread.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return model.lastClipboard() == "what was copied before"; }, 5000));
}

// One marker is enough to refuse a copy that has text, and a copy of white space is refused
// without a marker. An accepted copy comes back untrimmed, outer spaces included.
TEST(AssistantModelTest, ConcealedOrBlankCopiesAreNeverTaken) {
    FakePlatform platform;
    for (const auto& [text, marker] :
         std::vector<std::pair<QString, QString>>{{"hasło", "org.nspasteboard.ConcealedType"},
                                                  {"hasło", "com.onepassword.item"},
                                                  {"hasło", "x-kde-passwordManagerHint"},
                                                  {" \n ", ""}}) {
        copy(platform, text, marker);
        EXPECT_EQ(readClipboardText(), std::nullopt) << marker.toStdString();
    }
    copy(platform, " plain copy ");
    EXPECT_EQ(readClipboardText(), " plain copy ");
}

// A run refused for want of text leaves a message but does not count as the last action.
TEST(AssistantModelTest, RunWithoutTextAsksForOneAndKeepsTheRest) {
    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
    model.run(Action::Explain);
    EXPECT_EQ(model.message(), "Zaznacz albo skopiuj tekst, a potem otwórz notch");
    EXPECT_EQ(model.lastAction(), std::nullopt);
}

struct ModelCase {
    LanguageModel::Unavailable reason;
    const char* message;
};

TEST(AssistantModelTest, SummaryWithoutTheOnDeviceModelSaysWhy) {
    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
    for (const ModelCase& c : {
             ModelCase{LanguageModel::Unavailable::DeviceNotEligible,
                       "Ten komputer nie uruchomi lokalnego modelu"},
             ModelCase{LanguageModel::Unavailable::NotEnabled,
                       "Ustaw „Serwer modelu językowego” na adres tego komputera w ustawieniach"},
             ModelCase{LanguageModel::Unavailable::ModelNotReady,
                       "Serwer modelu nie ma jeszcze tego modelu – pobierz go i spróbuj ponownie"},
             ModelCase{LanguageModel::Unavailable::Other, "Lokalny model jest teraz niedostępny"},
         }) {
        // Changed in place, so each pass shows that the message follows the present reason and not
        // an earlier one.
        platform.languageModel.unavailable = c.reason;
        model.runAction("Raport kwartalny", Action::Summarize);
        EXPECT_EQ(model.message(), c.message);
        // Checked straight after the call, without waiting: a run that cannot start must not leave
        // the assistant busy.
        EXPECT_FALSE(model.busy());
        EXPECT_TRUE(model.result().isEmpty());
    }
}

struct TargetCase {
    const char* name;
    // Empty when the language was not recognised, which is a case of its own in the rule.
    std::optional<QString> detected;
    QString target;
    std::optional<QString> second;  // stored "ai.target2"
    QString expected;
};

void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslationTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TranslationTargetTest, TranslateRequestsTheChosenLanguage) {
    FakePlatform platform;
    const TargetCase& c = GetParam();
    platform.defaults.setValue("ai.target", c.target);
    if (c.second) platform.defaults.setValue("ai.target2", *c.second);
    platform.languages.language = c.detected;
    AssistantModel& model = AssistantModel::shared();

    model.runAction("Some text to translate", Action::Translate);
    // Runs again on the text that runAction() left in the model.
    model.run(Action::Translate);

    ASSERT_TRUE(model.translationRequest());
    // Text and languages are the same in both runs, so the id is what tells the second request
    // from the first.
    EXPECT_EQ(model.translationRequest()->id, 2);  // each run asks anew
    EXPECT_EQ(model.translationRequest()->source, c.detected);
    EXPECT_EQ(model.translationRequest()->target, c.expected);
    // Nothing in the test answers the request, so the model is still waiting.
    EXPECT_TRUE(model.busy());
}

// A text already in the target language goes to the second language, and so does one of unknown
// language. With none stored, the second language is English, or Polish when the target is
// English: pl into pl gives en, en into en gives pl. A detected zh counts as the target zh-Hans,
// so it goes to en.
INSTANTIATE_TEST_SUITE_P(
    Rule, TranslationTargetTest,
    ::testing::Values(TargetCase{"ForeignTextGoesToTheTarget", "de", "pl", std::nullopt, "pl"},
                      TargetCase{"PolishIntoPolishGoesToEnglish", "pl", "pl", std::nullopt, "en"},
                      TargetCase{"EnglishIntoEnglishGoesToPolish", "en", "en", std::nullopt, "pl"},
                      TargetCase{"UnknownGoesToTheSecondLanguage", std::nullopt, "pl", std::nullopt,
                                 "en"},
                      TargetCase{"CodesMatchByTheirBeginning", "zh", "zh-Hans", std::nullopt, "en"},
                      TargetCase{"StoredSecondLanguageWins", "pl", "pl", "uk", "uk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssistantModelTest, TargetFollowsTheSettingAndIsStoredOnEveryChange) {
    FakePlatform platform;
    platform.defaults.setValue("ai.target", "de");
    AssistantModel& model = AssistantModel::shared();
    EXPECT_EQ(model.target(), "de");
    // The store is read right after this call, so the setter has to write through by itself.
    model.setTarget("fr");
    EXPECT_EQ(platform.defaults.stringValue("ai.target"), "fr");
}

}  // namespace

// Opening a notch translates a fresh foreign selection on the assistant's tab;
// every failed check leaves the notch and the assistant alone.
struct AutoTranslateCase {
    const char* name;
    std::optional<QString> selection;
    std::optional<QString> detected;
    bool assistantOnABoard = true;
    // Unset means switched on: the ForeignSelection row stores nothing and still expects a
    // translation.
    std::optional<bool> storedSetting;  // "ai.autoTranslate"
    bool translates = false;
};

void PrintTo(const AutoTranslateCase& c, std::ostream* os) {
    *os << c.name;
}

class AutoTranslateTest : public ::testing::TestWithParam<AutoTranslateCase> {};

TEST_P(AutoTranslateTest, TranslatesOnlyAFreshForeignSelection) {
    FakePlatform platform;
    const AutoTranslateCase& c = GetParam();
    platform.defaults.setValue("ai.target", "pl");
    if (c.storedSetting) platform.defaults.setValue("ai.autoTranslate", *c.storedSetting);
    WidgetStore::shared().setLayouts(
        c.assistantOnABoard
            ? WidgetStore::Layouts{{NotchTab::Tab::Quick, {NookWidget::Kind::Assistant}}}
            : WidgetStore::Layouts{});
    platform.selectedText.selection = c.selection;
    platform.languages.language = c.detected;
    NotchState state(NotchState::Geometry{});
    // Starts on a tab that is neither of the assistant's, so both a move and staying put can be
    // seen.
    state.setTab(NotchTab::Tab::Nook);
    AssistantModel& model = AssistantModel::shared();

    model.autoTranslateOnOpen(state);
    // Needed above all by the rows that expect nothing: without it an unchanged tab could just
    // mean that the reading was not over.
    model.finishReads();

    EXPECT_EQ(state.tab(), c.translates ? NotchTab::Tab::Quick : NotchTab::Tab::Nook);
    EXPECT_EQ(model.lastAction() == Action::Translate, c.translates);
    if (c.translates) {
        // Rows that expect a translation must have a selection, since it is dereferenced here.
        EXPECT_EQ(model.text(), c.selection->trimmed());
    }
}

// Each row after the first breaks one condition, so a failure points to the check concerned. The
// 2001 characters are refused although readSelectedText() takes up to 8000: opening a notch has a
// lower limit of its own.
INSTANTIATE_TEST_SUITE_P(
    Rule, AutoTranslateTest,
    ::testing::Values(
        AutoTranslateCase{"ForeignSelection", "  Good morning\n", "en", true, std::nullopt, true},
        AutoTranslateCase{"SwitchedOff", "Good morning", "en", true, false, false},
        AutoTranslateCase{"NoBoardHoldsTheAssistant", "Good morning", "en", false, std::nullopt,
                          false},
        AutoTranslateCase{"NothingSelected", std::nullopt, "en", true, std::nullopt, false},
        AutoTranslateCase{"BlankSelection", " \n ", "en", true, std::nullopt, false},
        AutoTranslateCase{"LongerThan2000", QString(2001, 'a'), "en", true, std::nullopt, false},
        AutoTranslateCase{"AlreadyInTheTarget", "Dzień dobry", "pl", true, std::nullopt, false},
        AutoTranslateCase{"LanguageUnknown", "???", std::nullopt, true, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoTranslateTest, TheSameSelectionIsTranslatedOnce) {
    FakePlatform platform;
    platform.defaults.setValue("ai.target", "pl");
    WidgetStore::shared().setLayouts({{NotchTab::Tab::Ai, {NookWidget::Kind::Assistant}}});
    platform.selectedText.selection = "Good morning";
    platform.languages.language = "en";
    NotchState state(NotchState::Geometry{});
    AssistantModel& model = AssistantModel::shared();

    model.autoTranslateOnOpen(state);
    model.finishReads();
    const auto first = model.translationRequest();
    // Empties the text, so what holds back the second translation is the memory of the selection
    // and not the text still standing there.
    model.clear();
    model.autoTranslateOnOpen(state);
    model.finishReads();

    // Without this, two absent requests would compare equal and the test would pass with nothing
    // translated.
    ASSERT_TRUE(first);
    // A second translation would carry a new id, so it would show even with the same languages.
    EXPECT_EQ(model.translationRequest(), first);
}
