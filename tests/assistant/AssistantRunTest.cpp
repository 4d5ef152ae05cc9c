/*
 * Drives the shared assistant model against a fake platform whose language model and translator
 * record each call and keep its reply for the test to complete. A test starts a run, pushes
 * update, succeed or fail into the recorded reply, and reads the model's result, message and busy
 * flag straight afterwards, with no waiting in between. Text actions go to the language model,
 * directly or by way of two translations, while Translate first posts a request that a session has
 * to pick up. Much of what is checked is about late replies: once a run is replaced or cleared,
 * its answer must not reach the result.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "assistant/AssistantModel.h"
#include "assistant/AssistantTask.h"
#include "assistant/TranslationSession.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

using Action = AssistantModel::Action;

// A Polish text in the assistant, the model writing Polish.
class AssistantRunTest : public ::testing::Test {
protected:
    // The recognised language (pl) and the target (en) differ here, so a translation of this text
    // asks for pl to en, which the translation tests rely on.
    AssistantRunTest() {
        platform.defaults.setValue("ai.target", "en");
        platform.languages.language = "pl";
        model.setText("Ala ma kota, a kot ma Alę.", {});
    }

    // Gives the reply of the newest language model call, so a run must have reached the model
    // first. After another run it means that run's reply; a test that needs the earlier one keeps
    // a pointer to it beforehand.
    FakePendingText& lastAnswer() { return *platform.languageModel.calls.last().reply; }

    // Declared before the model because members are initialised in this order: the fake platform
    // has to be in place when shared() is called.
    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
};

TEST_F(AssistantRunTest, StreamedAnswerFillsTheResultUntilItEnds) {
    model.run(Action::Summarize);
    // An ASSERT, since indexing calls[0] below needs an entry; an EXPECT would carry on into an
    // empty list.
    ASSERT_EQ(platform.languageModel.calls.size(), 1);
    const auto& call = platform.languageModel.calls[0];
    EXPECT_EQ(call.instructions, AssistantTask::instructions(Action::Summarize));
    EXPECT_EQ(call.prompt, "Ala ma kota, a kot ma Alę.");
    EXPECT_TRUE(call.streamed);
    EXPECT_TRUE(model.busy());

    // Each update carries the whole answer so far, not a piece to append: "Ala" followed by "Ala i
    // kot." must leave just "Ala i kot.".
    lastAnswer().update("Ala");
    EXPECT_EQ(model.result(), "Ala");
    lastAnswer().update("Ala i kot.");
    EXPECT_EQ(model.result(), "Ala i kot.");
    EXPECT_TRUE(model.busy());
    lastAnswer().succeed("Ala i kot.");
    EXPECT_FALSE(model.busy());
    EXPECT_TRUE(model.message().isEmpty());
    EXPECT_EQ(model.lastAction(), Action::Summarize);
}

TEST_F(AssistantRunTest, TheModelGetsAtMostItsShareOfCharacters) {
    // A letter with a combining accent is one character.
    const QString letter = QString("e") + QChar(0x0301);
    // Builds 12000 letters of two UTF-16 units each, 24000 units in all, which is more than any of
    // the limits below.
    QString text;
    for (int i = 0; i < 12000; ++i) text += letter;
    model.setText(text, {});
    // The three runs follow one another without being answered, so each replaces a run that is
    // still busy, and last() finds the prompt of the newest.
    for (const auto& [action, length] : std::vector<std::pair<Action, int>>{
             {Action::Summarize, 9000}, {Action::Fix, 4000}, {Action::Explain, 4000}}) {
        model.run(action);
        // QString::left counts UTF-16 units, hence the doubling: 9000 characters are left(18000)
        // and 4000 are left(8000). A limit counted in units would send half as many letters and
        // could split a letter from its accent.
        EXPECT_EQ(platform.languageModel.calls.last().prompt, text.left(length * 2))
            << AssistantModel::rawName(action).toStdString();
    }
}

TEST_F(AssistantRunTest, FailuresKeepAPartialAnswerAndOtherwiseSaySo) {
    model.run(Action::Explain);
    lastAnswer().update("Kot to");
    // Some text has already arrived, so the failure only ends the run: the partial answer stays
    // and no message covers it.
    lastAnswer().fail(PendingText::Failure::Failed);
    EXPECT_EQ(model.result(), "Kot to");
    EXPECT_TRUE(model.message().isEmpty());
    EXPECT_FALSE(model.busy());

    // The same text is run again, but this time the failure comes before any update. With no
    // answer to keep, the message is what tells the user; the earlier "Kot to" must not survive
    // either.
    model.run(Action::Explain);
    lastAnswer().fail(PendingText::Failure::Failed);
    EXPECT_TRUE(model.result().isEmpty());
    EXPECT_EQ(model.message(),
              "AI nie poradziło sobie z tym tekstem. Spróbuj krótszego fragmentu.");
    EXPECT_FALSE(model.busy());
}

TEST_F(AssistantRunTest, ANewRunCancelsTheOldOneWhichWritesNothingMore) {
    model.run(Action::Summarize);
    // Taken before the second run, after which lastAnswer() would give the new reply instead.
    FakePendingText* first = &lastAnswer();
    first->update("Streszczenie");
    model.run(Action::Fix);
    EXPECT_TRUE(first->aborted);
    // The partial "Streszczenie" goes as soon as the new run starts, not when its first text
    // arrives.
    EXPECT_TRUE(model.result().isEmpty());
    EXPECT_TRUE(model.busy());  // the new run's, not ended by the cancelled one
    EXPECT_EQ(model.lastAction(), Action::Fix);

    // The cancelled reply still speaks up. Its text must be dropped, or a summary would appear as
    // the answer to Fix.
    first->update("Streszczenie dłuższe");
    EXPECT_TRUE(model.result().isEmpty());
    lastAnswer().succeed("Ala ma kota, a kot ma Alę!");
    EXPECT_EQ(model.result(), "Ala ma kota, a kot ma Alę!");
    EXPECT_FALSE(model.busy());
}

TEST_F(AssistantRunTest, ClearingStopsTheRun) {
    model.run(Action::Summarize);
    FakePendingText* answer = &lastAnswer();
    // Clearing has to abort the reply as well as empty the fields; otherwise a late answer could
    // fill an assistant that has no text.
    model.clear();
    EXPECT_TRUE(answer->aborted);
    EXPECT_FALSE(model.busy());
    EXPECT_TRUE(model.text().isEmpty());
    EXPECT_EQ(model.origin(), AssistantModel::Origin{});
    EXPECT_EQ(model.lastAction(), std::nullopt);
}

TEST_F(AssistantRunTest, ALanguageTheModelLacksGoesThroughEnglish) {
    // The text is Polish and the model now knows English alone. Without a translator pair to
    // bridge them the run ends at once with a message, before the model is asked anything.
    platform.languageModel.languages = {"en"};
    model.run(Action::Summarize);
    EXPECT_TRUE(platform.languageModel.calls.isEmpty());
    EXPECT_EQ(model.message(),
              "Lokalny model nie zna jeszcze tego języka, a serwer tłumacza nie ma tej pary "
              "języków. Dodaj ją na serwerze tłumacza – wtedy zadziała.");
    EXPECT_FALSE(model.busy());

    // Both directions are needed: pl>en for the text going in and en>pl for the answer coming
    // back.
    platform.translator.pairs = {"pl>en", "en>pl"};
    model.run(Action::Summarize);
    ASSERT_EQ(platform.translator.calls.size(), 1);
    EXPECT_EQ(platform.translator.calls[0].text, "Ala ma kota, a kot ma Alę.");
    EXPECT_EQ(platform.translator.calls[0].source, "pl");
    EXPECT_EQ(platform.translator.calls[0].target, "en");
    // Completing this reply is what starts the next stage, so the model call is already recorded
    // on the following line. The chain is translation, model, translation, each waiting for the
    // one before.
    platform.translator.calls[0].reply->succeed("Ala has a cat.");

    ASSERT_EQ(platform.languageModel.calls.size(), 1);
    EXPECT_EQ(platform.languageModel.calls[0].prompt, "Ala has a cat.");
    // The English answer is only input for the second translation, so it is asked for whole
    // instead of being streamed into the result.
    EXPECT_FALSE(platform.languageModel.calls[0].streamed);
    lastAnswer().succeed("A girl and her cat.");

    ASSERT_EQ(platform.translator.calls.size(), 2);
    EXPECT_EQ(platform.translator.calls[1].source, "en");
    EXPECT_EQ(platform.translator.calls[1].target, "pl");
    // The model has answered, but the run stays busy until the translation back is done.
    EXPECT_TRUE(model.busy());
    platform.translator.calls[1].reply->succeed("Dziewczynka i jej kot.");
    EXPECT_EQ(model.result(), "Dziewczynka i jej kot.");
    EXPECT_TRUE(model.message().isEmpty());
    EXPECT_FALSE(model.busy());
}

TEST_F(AssistantRunTest, TranslationRunsWithTheWidgetsSession) {
    // Translate does not call the translator itself. It posts a request and waits for
    // translateWith to bring a session for that language pair.
    model.run(Action::Translate);
    ASSERT_TRUE(model.translationRequest());
    const auto request = *model.translationRequest();
    EXPECT_EQ(request.target, "en");

    model.translateWith({request.source, request.target});
    // The request was already taken by the call above, so a second session must not translate the
    // text again: the count stays at one.
    model.translateWith({request.source, request.target});  // a runner that came back
    ASSERT_EQ(platform.translator.calls.size(), 1);
    EXPECT_EQ(platform.translator.calls[0].text, "Ala ma kota, a kot ma Alę.");
    EXPECT_EQ(platform.translator.calls[0].source, "pl");
    EXPECT_EQ(platform.translator.calls[0].target, "en");
    platform.translator.calls[0].reply->succeed("Ala has a cat.");
    EXPECT_EQ(model.result(), "Ala has a cat.");
    EXPECT_FALSE(model.busy());

    model.run(Action::Translate);
    model.translateWith({"pl", "en"});
    platform.translator.calls.last().reply->fail(PendingText::Failure::Failed);
    EXPECT_EQ(model.message(), "Nie udało się przetłumaczyć. Sprawdź serwer tłumacza.");
    EXPECT_FALSE(model.busy());

    // A cancelled translation ends the run like a failed one but leaves no message, not even the
    // one from the failure just before.
    model.run(Action::Translate);
    model.translateWith({"pl", "en"});
    platform.translator.calls.last().reply->fail(PendingText::Failure::Cancelled);
    EXPECT_TRUE(model.message().isEmpty());
    EXPECT_FALSE(model.busy());
}

TEST_F(AssistantRunTest, ATranslationOvertakenByAnotherLanguageIsDropped) {
    model.run(Action::Translate);
    model.translateWith({"pl", "en"});
    FakePendingText* english = platform.translator.calls.last().reply;

    // Changing the target after a Translate run posts a fresh request and aborts the translation
    // under way.
    model.cycleTarget();  // en → de, translated anew
    EXPECT_EQ(model.target(), "de");
    EXPECT_EQ(model.translationRequest()->target, "de");
    EXPECT_TRUE(english->aborted);
    model.translateWith({"pl", "de"});
    // The English answer arrives after the German session has begun. It must neither show under
    // the new target nor end the busy state, which now belongs to the German run.
    english->succeed("Ala has a cat.");
    EXPECT_TRUE(model.result().isEmpty());
    EXPECT_TRUE(model.busy());
    platform.translator.calls.last().reply->succeed("Ala hat eine Katze.");
    EXPECT_EQ(model.result(), "Ala hat eine Katze.");
}

TEST_F(AssistantRunTest, ASessionAfterTheTextChangedIsIgnored) {
    model.run(Action::Translate);
    // Replacing the text leaves the earlier request without its subject, so the session that
    // follows must not reach the translator.
    model.setText("Inny tekst", {});
    model.translateWith({"pl", "en"});
    EXPECT_TRUE(platform.translator.calls.isEmpty());
}

TEST(AssistantTargetTest, TheLanguageButtonStepsThroughTheList) {
    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
    // Each case sets its own starting point, so none depends on the one before. Besides neighbours
    // such as cs to pl and pl to en, it covers the code xx, which goes to en.
    for (const auto& [from, to] : std::vector<std::pair<QString, QString>>{
             {"cs", "pl"}, {"pl", "en"}, {"ko", "tr"}, {"xx", "en"}}) {
        model.setTarget(from);
        model.cycleTarget();
        EXPECT_EQ(model.target(), to) << from.toStdString();
        // The step is also written to the preferences, not just held in the model.
        EXPECT_EQ(platform.defaults.stringValue("ai.target"), to);
    }
}

TEST(AssistantCopyTest, OnlyAResultIsCopied) {
    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
    // Compares the change count and not the contents, so that a copy writing an empty text would
    // be noticed too.
    const int before = platform.pasteboard.changeCount();
    model.copyResult();
    EXPECT_EQ(platform.pasteboard.changeCount(), before);
}

}  // namespace
