/*
 * Checks the headphone card, from the choice of battery rings to the drawn and animated
 * HeadphoneCard.qml. The model tests pass a HeadphoneInfo or a bare level to static functions of
 * HeadphoneCardModel. The view tests load the QML with a map of inputs, change some of them later,
 * and read the named items, where a missing level must take its ring away. Colours are checked on
 * a grabbed image, and movement by stepping the animation clock by hand.
 */
#include <gtest/gtest.h>

#include "activities/HeadphoneCardModel.h"
#include "core/SpringCurve.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

using Ring = HeadphoneCardModel::Ring;
using M = HeadphoneModel;

HeadphoneInfo earbuds(std::optional<int> left, std::optional<int> right, M model = M::airpods) {
    HeadphoneInfo info;
    info.name = "AirPods";
    info.model = model;
    info.left = left;
    info.right = right;
    return info;
}

// An unknown level gives no ring, and a lone right earbud keeps its own symbol. Equal levels such
// as 70 and 70 share one ring under the left symbol, while 70 and 65 get two. The symbols follow
// the model.
TEST(HeadphoneCardModelTest, EarbudRingsShowEqualLevelsOnce) {
    EXPECT_EQ(HeadphoneCardModel::budRings(earbuds(std::nullopt, std::nullopt)), QList<Ring>{});
    EXPECT_EQ(HeadphoneCardModel::budRings(earbuds(std::nullopt, 40)),
              (QList<Ring>{{"airpod.right", 40}}));
    EXPECT_EQ(HeadphoneCardModel::budRings(earbuds(55, std::nullopt)),
              (QList<Ring>{{"airpod.left", 55}}));
    EXPECT_EQ(HeadphoneCardModel::budRings(earbuds(70, 70)), (QList<Ring>{{"airpod.left", 70}}));
    EXPECT_EQ(HeadphoneCardModel::budRings(earbuds(70, 65, M::airpodsPro)),
              (QList<Ring>{{"airpodpro.left", 70}, {"airpodpro.right", 65}}));
}

// The main level wins, the left one is used when it is missing, and without either there is no
// ring.
TEST(HeadphoneCardModelTest, MainRingFallsBackToTheLeftLevel) {
    HeadphoneInfo info;
    info.model = M::airpodsMax;
    EXPECT_EQ(HeadphoneCardModel::mainRing(info), std::nullopt);
    info.left = 35;
    EXPECT_EQ(HeadphoneCardModel::mainRing(info), 35);
    info.main = 80;
    EXPECT_EQ(HeadphoneCardModel::mainRing(info), 80);
}

// The limits belong to the lower band: 10 is still red and 20 still orange. The ring's share is
// the level divided by 100 and stops at 1, so 130 fills it once.
TEST(HeadphoneCardModelTest, LevelColoursAndRingFill) {
    EXPECT_EQ(HeadphoneCardModel::levelColor(10), SystemColors::red());
    EXPECT_EQ(HeadphoneCardModel::levelColor(11), SystemColors::orange());
    EXPECT_EQ(HeadphoneCardModel::levelColor(20), SystemColors::orange());
    EXPECT_EQ(HeadphoneCardModel::levelColor(21), SystemColors::green());
    EXPECT_EQ(HeadphoneCardModel::ringFraction(45), 0.45);
    EXPECT_EQ(HeadphoneCardModel::ringFraction(130), 1.0);
}

TEST(HeadphoneCardModelTest, CaseSymbolByModel) {
    EXPECT_EQ(HeadphoneCardModel::caseSymbolName(M::airpodsPro),
              "airpods.pro.chargingcase.wireless.fill");
    EXPECT_EQ(HeadphoneCardModel::caseSymbolName(M::powerbeatsPro),
              "beats.powerbeatspro.chargingcase.fill");
    EXPECT_EQ(HeadphoneCardModel::caseSymbolName(M::studioBuds),
              "airpods.chargingcase.wireless.fill");
}

// Below a housing the inset is its height plus 1, so 32 gives 33. With the last flag set it is 7
// although the flag before it is set too.
TEST(HeadphoneCardModelTest, TopInsetBelowTheHousing) {
    EXPECT_EQ(HeadphoneCardModel::topInset(24, false, true, true), 7);  // system island
    EXPECT_EQ(HeadphoneCardModel::topInset(32, true, false, false), 33);
    EXPECT_EQ(HeadphoneCardModel::topInset(37, false, true, false), 38);
    EXPECT_EQ(HeadphoneCardModel::topInset(7, false, false, false), 7);
}

class HeadphoneCardViewTest : public ::testing::Test {
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so only compile in
    // void functions.
    std::unique_ptr<ViewHarness> load(const QVariantMap& inputs) {
        auto view = std::make_unique<ViewHarness>("HeadphoneCard.qml", QSize(300, 70), inputs);
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }
    // Reads the text of the first child called "percent" inside the ring. A missing ring fails the
    // test and gives an empty string instead of a null dereference.
    QString percent(ViewHarness& view, const QString& ring) {
        QQuickItem* item = view.find(ring);
        EXPECT_TRUE(item) << ring.toStdString();
        if (!item) return {};
        const auto texts = item->findChildren<QQuickItem*>("percent");
        return texts.isEmpty() ? QString() : texts.first()->property("text").toString();
    }
    FakePlatform platform;
};

TEST_F(HeadphoneCardViewTest, OverEarHeadphonesShowOneRing) {
    auto view = load({{"name", "AirPods Max"}, {"model", "airpodsMax"}, {"mainLevel", 80}});
    EXPECT_EQ(view->find("deviceSymbol")->property("symbolName").toString(), "airpods.max");
    EXPECT_TRUE(view->find("mainRing")->isVisible());
    EXPECT_EQ(percent(*view, "mainRing"), "80%");
    EXPECT_EQ(view->find("mainRing")->property("levelColor").value<QColor>(),
              SystemColors::green());
    EXPECT_FALSE(view->find("caseGroup")->isVisible());

    // An empty QVariant stands for an unknown level, the same as an input that was never given.
    view->set("mainLevel", QVariant());
    EXPECT_FALSE(view->find("mainRing")->isVisible());  // the symbol stands alone
}

TEST_F(HeadphoneCardViewTest, EarbudsShowTheirRingsAndTheCase) {
    auto view = load({{"name", "AirPods Pro"},
                      {"model", "airpodsPro"},
                      {"leftLevel", 70},
                      {"rightLevel", 65},
                      {"caseLevel", 15}});
    EXPECT_FALSE(view->find("mainRing")->isVisible());
    EXPECT_EQ(percent(*view, "airpodpro.left"), "70%");
    EXPECT_EQ(percent(*view, "airpodpro.right"), "65%");
    ASSERT_TRUE(view->find("caseGroup")->isVisible());
    EXPECT_EQ(view->find("caseSymbol")->property("symbolName").toString(),
              "airpods.pro.chargingcase.wireless.fill");
    EXPECT_EQ(view->find("caseRing")->property("levelColor").value<QColor>(),
              SystemColors::orange());

    view->set("rightLevel", 70);  // equal levels: one ring
    // The right ring must be gone altogether, so find() returns null. The case group below stays
    // in the tree and is only hidden.
    EXPECT_FALSE(view->find("airpodpro.right"));
    view->set("caseLevel", QVariant());
    EXPECT_FALSE(view->find("caseGroup")->isVisible());
}

TEST_F(HeadphoneCardViewTest, LevelAboveAHundredShowsItsNumberOnAFullRing) {
    // The cap applies to the ring and not to the text: 120 is shown as it is, while the fraction
    // stops at 1.
    auto view = load({{"name", "Flip 6"}, {"model", "speaker"}, {"mainLevel", 120}});
    EXPECT_EQ(view->find("deviceSymbol")->property("symbolName").toString(), "hifispeaker.fill");
    EXPECT_EQ(percent(*view, "mainRing"), "120%");
    EXPECT_EQ(view->find("mainRing")->property("fraction").toDouble(), 1.0);
}

TEST_F(HeadphoneCardViewTest, SymbolRunsFromWhiteToLightGrey) {
    auto view = load({{"name", "AirPods Max"}, {"model", "airpodsMax"}, {"mainLevel", 80}});
    const QImage symbol = view->grab(view->find("deviceSymbol"));
    // The lightest ink of the top and the bottom inked rows.
    QList<int> rows;
    // Keeps the lightest fully opaque pixel of a row and skips rows without ink. Red alone is
    // enough, because the three channels are equal in white and grey.
    for (int y = 0; y < symbol.height(); ++y) {
        int light = 0;
        for (int x = 0; x < symbol.width(); ++x)
            if (qAlpha(symbol.pixel(x, y)) == 255)
                light = std::max(light, qRed(symbol.pixel(x, y)));
        if (light > 0) rows.append(light);
    }
    ASSERT_GT(rows.size(), 10) << "the symbol draws nothing";
    EXPECT_GT(rows.first(), 235);
    // The gradient ends at 72 % white, 0.72 × 255 = 183.6. The tolerance of 14 allows for a last
    // inked row slightly above the very end.
    EXPECT_NEAR(rows.last(), 0.72 * 255, 14);
}

TEST_F(HeadphoneCardViewTest, CardFadesInAndTheSymbolSpringsAsItComesOnScreen) {
    // Set up before the view is loaded, so that the card's animations run on the stepped clock
    // from the beginning.
    SteppedAnimations clock;
    auto view = load({{"name", "AirPods Max"}, {"model", "airpodsMax"}, {"mainLevel", 80}});
    QQuickItem* symbol = view->find("deviceSymbol");
    const SpringCurve spring = SpringCurve::fromResponse(0.45, 0.65);
    // Both wait a moment, then the card fades in while the symbol springs
    // from 60 % past its full size, as far as the spring overshoots.
    clock.step(30);
    EXPECT_DOUBLE_EQ(view->root()->opacity(), 0);
    EXPECT_DOUBLE_EQ(symbol->scale(), 0.6);
    double springPeak = 0, peak = 0;
    // Follows the spring and the symbol in the same 4 ms steps and notes the highest value of
    // both. The extra 100 ms make up for the wait at the start, so the symbol has come to rest
    // when the loop ends.
    for (int ms = 0; ms <= spring.durationMs() + 100; ms += 4) {
        springPeak = std::max(springPeak, spring.value(ms / 1000.0));
        clock.step(4, 4);
        peak = std::max(peak, symbol->scale());
    }
    // The scale covers the 0.4 between 0.6 and 1, so overshoot shrinks by that factor: a spring
    // peak of 1.05 would give 0.6 + 0.42 = 1.02.
    EXPECT_NEAR(peak, 0.6 + 0.4 * springPeak, 0.005);
    EXPECT_DOUBLE_EQ(symbol->scale(), 1.0);
    EXPECT_DOUBLE_EQ(view->root()->opacity(), 1.0);
}

}  // namespace
