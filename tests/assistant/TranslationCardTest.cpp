/*
 * Checks the card that shows a quick translation, both as a QML view and through its view model.
 * The tests write the result, busy and failed states straight into the shared quick translation,
 * with no runner or translator involved, and look at what the card makes of them. They also cover
 * the copy confirmation, the room left for a notch and the label naming the language pair.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "assistant/QuickTranslation.h"
#include "assistant/TranslationCardModel.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"

namespace {

// False for a missing item as well as a hidden one, so a negative check alone does not prove that
// the item exists.
bool shown(ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item && item->isVisible();
}

// A notched screen's card for a Polish text on its way into English.
class TranslationCardTest : public ::testing::Test {
protected:
    // The text comes last because its request is made from the target and the recognised language
    // set above it.
    TranslationCardTest() {
        platform.defaults.setValue("ai.target", "en");
        platform.languages.language = "pl";
        geometry.notchSize = {185, 32};
        geometry.hasNotch = true;
        quick.translate("Dzień dobry");
    }

    FakePlatform platform;
    QuickTranslation& quick = QuickTranslation::shared();
    NotchState::Geometry geometry;
};

TEST_F(TranslationCardTest, WaitsWithTheLanguagePairUntilTheResultComes) {
    // Declared before the view, so it is destroyed after the view that holds a pointer to it.
    NotchState state(geometry);
    ViewHarness view("TranslationCard.qml", QSize(460, 120),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(view.find("languages")->property("text").toString(), "PL → EN");
    EXPECT_TRUE(shown(view, "waiting"));
    EXPECT_FALSE(shown(view, "copy"));
    EXPECT_EQ(view.find("body")->height(), 18);

    quick.setResult("Good morning");
    quick.setBusy(false);
    EXPECT_TRUE(shown(view, "result"));
    EXPECT_FALSE(shown(view, "waiting"));
    EXPECT_TRUE(shown(view, "copy"));

    // The result is still set at this point; the failure takes precedence over it.
    quick.setFailed(true);
    EXPECT_TRUE(shown(view, "failed"));
    EXPECT_FALSE(shown(view, "result"));
    // The collapsed card is as high as one line: the error must fit in it.
    EXPECT_EQ(view.find("failed")->property("lineCount").toInt(), 1);
}

TEST_F(TranslationCardTest, CopyConfirmsForAMomentAndCloseHidesTheCard) {
    TranslationCardModel card;
    quick.setResult("Good morning");
    quick.setBusy(false);

    card.copy();
    // Stops the test if nothing was copied, as the next line dereferences the pasteboard's
    // contents.
    ASSERT_NE(platform.pasteboard.current(), nullptr);
    EXPECT_EQ(platform.pasteboard.current()->text(), "Good morning");
    EXPECT_EQ(card.copySymbol(), "checkmark");
    platform.clock.advance(1.2);
    EXPECT_EQ(card.copySymbol(), "doc.on.doc");

    card.close();
    EXPECT_FALSE(quick.visible());
}

TEST_F(TranslationCardTest, StandsBelowTheNotchItHangsFrom) {
    TranslationCardModel card;
    EXPECT_EQ(card.topPadding(), 12);  // no notch state yet
    NotchState notched(geometry);
    card.setNotchState(&notched);
    // With a notch 32 high the padding becomes 38, 6 more than the notch, in place of the plain
    // 12.
    EXPECT_EQ(card.topPadding(), 38);
    // The notch size stays as it was; the system island alone brings the padding back to 12. A new
    // state is built to carry the change.
    geometry.systemIsland = true;
    NotchState island(geometry);
    card.setNotchState(&island);
    EXPECT_EQ(card.topPadding(), 12);
}

TEST(QuickTranslationLabel, NamesBothLanguagesByTheirFirstLetters) {
    FakePlatform platform;
    QuickTranslation& quick = QuickTranslation::shared();
    // Before any text there is no language pair to name, so the label is empty.
    EXPECT_EQ(quick.languageLabel(), "");
    platform.defaults.setValue("ai.target", "zh-Hans");
    platform.languages.language = std::nullopt;
    quick.translate("???");
    // An unrecognised source shows as a question mark, and the target is then English, not the
    // chosen Chinese.
    EXPECT_EQ(quick.languageLabel(), "? → EN");
    platform.languages.language = "de";
    quick.translate("Guten Tag");
    // Only the first two letters are used, so zh-Hans reads ZH.
    EXPECT_EQ(quick.languageLabel(), "DE → ZH");
}

}  // namespace
