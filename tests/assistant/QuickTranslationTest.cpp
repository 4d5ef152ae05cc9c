#include <gtest/gtest.h>

#include "assistant/QuickTranslation.h"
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
    quick.translate(" \n\t\n ");
    EXPECT_FALSE(quick.visible());
    EXPECT_EQ(quick.request(), std::nullopt);
}

TEST_F(QuickTranslationTest, EnglishTextIsTranslatedIntoTheSecondLanguage) {
    platform.languages.language = "en";
    quick.setResult("poprzedni wynik");
    quick.setFailed(true);

    quick.translate("  Good morning!\n");

    EXPECT_TRUE(quick.visible());
    EXPECT_TRUE(quick.busy());
    EXPECT_FALSE(quick.failed());
    EXPECT_TRUE(quick.result().isEmpty());
    EXPECT_EQ(quick.source(), "Good morning!");
    EXPECT_EQ(quick.request(), (AssistantModel::TranslationRequest{1, "en", "pl"}));
}

TEST_F(QuickTranslationTest, LongTextIsCutAndJudgedByItsBeginning) {
    platform.languages.language = std::nullopt;  // nothing recognised
    // Letters with a combining accent count as one character each.
    const QString letter = QString("e") + QChar(0x0301);
    quick.translate(QString(5000, 'a') + letter);
    EXPECT_EQ(quick.source(), QString(4000, 'a'));
    EXPECT_EQ(platform.languages.lastText, QString(1000, 'a'));
    EXPECT_EQ(quick.request(), (AssistantModel::TranslationRequest{1, std::nullopt, "pl"}));

    quick.translate(QString(3999, 'a') + letter + "b");
    EXPECT_EQ(quick.source(), QString(3999, 'a') + letter);
}

TEST_F(QuickTranslationTest, CardHidesSixtySecondsAfterTheLastRequest) {
    platform.languages.language = "de";
    quick.translate("Guten Morgen");
    platform.clock.advance(40);
    quick.translate("Guten Abend");
    EXPECT_EQ(quick.request()->id, 2);
    EXPECT_EQ(quick.request()->target, "en");

    platform.clock.advance(59);
    EXPECT_TRUE(quick.visible());
    platform.clock.advance(1);
    EXPECT_FALSE(quick.visible());
    EXPECT_FALSE(quick.busy());
    EXPECT_EQ(quick.source(), "Guten Abend");  // kept for the next showing
}

TEST_F(QuickTranslationTest, ClosingCancelsTheAutomaticHide) {
    quick.translate("Bonjour");
    quick.hide();
    EXPECT_FALSE(quick.visible());
    platform.clock.advance(30);
    quick.translate("Bonsoir");
    platform.clock.advance(30);
    EXPECT_TRUE(quick.visible());  // the first request's hide is gone
}

}  // namespace
