/*
 * Exercises the quick translation card's state: a text becomes a numbered request, a runner or a
 * direct translateWith call hands it to the fake translator, and the reply fills the result or
 * sets the failed flag. The card hides by itself on a timer, which the tests drive through the
 * fake clock. Each new text replaces the request before it, together with its timer and any reply
 * still expected.
 */
#include <gtest/gtest.h>

#include "assistant/QuickTranslation.h"
#include "assistant/QuickTranslationRunner.h"
#include "assistant/TranslationSession.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

class QuickTranslationTest : public ::testing::Test {
protected:
    QuickTranslationTest() { platform.defaults.setValue("ai.target", "en"); }

    FakePlatform platform;
    QuickTranslation& quick = QuickTranslation::shared();
};

TEST_F(QuickTranslationTest, BlankTextShowsNothing) {
    // Nothing is left of this text once the whitespace around it is trimmed, so no request is made
    // and the card stays away.
    quick.translate(" \n\t\n ");
    EXPECT_FALSE(quick.visible());
    EXPECT_EQ(quick.request(), std::nullopt);
}

TEST_F(QuickTranslationTest, EnglishTextIsTranslatedIntoTheSecondLanguage) {
    platform.languages.language = "en";
    // Leftovers of an earlier translation, put here so the checks below can show that a new
    // request wipes them.
    quick.setResult("poprzedni wynik");
    quick.setFailed(true);

    quick.translate("  Good morning!\n");

    EXPECT_TRUE(quick.visible());
    EXPECT_TRUE(quick.busy());
    EXPECT_FALSE(quick.failed());
    EXPECT_TRUE(quick.result().isEmpty());
    EXPECT_EQ(quick.source(), "Good morning!");
    // The text is already in the target language en, so the request goes to pl instead. The
    // leading 1 is the request's id, which rises with each text.
    EXPECT_EQ(quick.request(), (AssistantModel::TranslationRequest{1, "en", "pl"}));
}

TEST_F(QuickTranslationTest, LongTextIsCutAndJudgedByItsBeginning) {
    platform.languages.language = std::nullopt;  // nothing recognised
    // Letters with a combining accent count as one character each.
    const QString letter = QString("e") + QChar(0x0301);
    // Of these 5001 characters the first 4000 are kept, and only the first 1000 are given to
    // language recognition. As nothing is recognised, the request has no source and goes to the
    // second language.
    quick.translate(QString(5000, 'a') + letter);
    EXPECT_EQ(quick.source(), QString(4000, 'a'));
    EXPECT_EQ(platform.languages.lastText, QString(1000, 'a'));
    EXPECT_EQ(quick.request(), (AssistantModel::TranslationRequest{1, std::nullopt, "pl"}));

    // 3999 letters and an accented one make 4000 characters but 4001 UTF-16 units. The accent must
    // stay with its letter, and only the "b" is cut.
    quick.translate(QString(3999, 'a') + letter + "b");
    EXPECT_EQ(quick.source(), QString(3999, 'a') + letter);
}

TEST_F(QuickTranslationTest, CardHidesSixtySecondsAfterTheLastRequest) {
    platform.languages.language = "de";
    quick.translate("Guten Morgen");
    // The second text comes at 40 s and restarts the minute, so the card is due to hide at 100 s,
    // not 60. The steps below stop at 99 s, still visible, and at 100 s, hidden.
    platform.clock.advance(40);
    quick.translate("Guten Abend");
    EXPECT_EQ(quick.request()->id, 2);
    EXPECT_EQ(quick.request()->target, "en");

    platform.clock.advance(59);
    EXPECT_TRUE(quick.visible());
    platform.clock.advance(1);
    EXPECT_FALSE(quick.visible());
    // Hiding also ends the busy state, even though no answer ever came.
    EXPECT_FALSE(quick.busy());
    EXPECT_EQ(quick.source(), "Guten Abend");  // kept for the next showing
}

TEST_F(QuickTranslationTest, ClosingCancelsTheAutomaticHide) {
    quick.translate("Bonjour");
    quick.hide();
    EXPECT_FALSE(quick.visible());
    platform.clock.advance(30);
    quick.translate("Bonsoir");
    // The clock now reads 60 s, when the first text's hide would have been due. The second text
    // came at 30 s and has until 90.
    platform.clock.advance(30);
    EXPECT_TRUE(quick.visible());  // the first request's hide is gone
}

TEST_F(QuickTranslationTest, EachRequestIsTranslatedOnceWhateverTheCardsComings) {
    platform.languages.language = "pl";
    quick.translate("Dzień dobry");
    {
        // This runner is gone at the end of the block, yet its translation goes on: the reply
        // completed below still fills the result.
        QuickTranslationRunner runner;  // the card comes on screen
        runner.setShown(true);
    }
    QuickTranslationRunner again;  // and comes back for the same request
    again.setShown(true);
    ASSERT_EQ(platform.translator.calls.size(), 1);
    EXPECT_EQ(platform.translator.calls[0].text, "Dzień dobry");
    EXPECT_EQ(platform.translator.calls[0].source, "pl");
    EXPECT_EQ(platform.translator.calls[0].target, "en");

    platform.translator.calls[0].reply->succeed("Good morning");
    EXPECT_EQ(quick.result(), "Good morning");
    EXPECT_FALSE(quick.busy());
}

TEST_F(QuickTranslationTest, AnAnswerToAnEarlierTextIsNotShownUnderTheNewOne) {
    platform.languages.language = "pl";
    QuickTranslationRunner runner;
    runner.setShown(true);
    // The runner is already shown here, so it takes up the request by itself as soon as the text
    // is set.
    quick.translate("Dzień dobry");
    FakePendingText* first = platform.translator.calls.last().reply;
    quick.translate("Dobranoc");  // the runner follows the new request
    EXPECT_TRUE(first->aborted);
    // The aborted reply succeeds all the same. Accepting it would put "Good morning" under
    // "Dobranoc" and end the wait for the real answer.
    first->succeed("Good morning");
    EXPECT_TRUE(quick.result().isEmpty());
    EXPECT_TRUE(quick.busy());

    ASSERT_EQ(platform.translator.calls.size(), 2);
    EXPECT_EQ(platform.translator.calls[1].text, "Dobranoc");
    platform.translator.calls[1].reply->succeed("Good night");
    EXPECT_EQ(quick.result(), "Good night");
}

TEST_F(QuickTranslationTest, FailuresShowTheErrorButCancellationsDoNot) {
    for (const auto& [failure, failed] : std::vector<std::pair<PendingText::Failure, bool>>{
             {PendingText::Failure::Unavailable, true},
             {PendingText::Failure::Failed, true},
             {PendingText::Failure::Cancelled, false}}) {
        // A new text clears the failed flag of the round before, so the last case finds it false
        // although the first two set it. The id passed along ties the session to the current
        // request.
        quick.translate("Bonjour");
        quick.translateWith({std::nullopt, "en"}, quick.request()->id);
        platform.translator.calls.last().reply->fail(failure);
        EXPECT_EQ(quick.failed(), failed);
        EXPECT_FALSE(quick.busy());
        EXPECT_TRUE(quick.result().isEmpty());
    }
}

}  // namespace
