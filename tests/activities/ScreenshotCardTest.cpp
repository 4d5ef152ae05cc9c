/*
 * Checks the screenshot card from three sides: how the thumbnail is sized, how the QML view looks
 * and moves, and what its model offers for dragging, opening and placing the row. View tests load
 * the card with a blue picture of known size, so that sizes and pixels can be compared exactly.
 * The animation test drives time by hand, and the model tests work without a view.
 */
#include <gtest/gtest.h>

#include "activities/ScreenshotCardModel.h"
#include "activities/ScreenshotThumbnailItem.h"
#include "core/Accent.h"
#include "core/SpringCurve.h"
#include "fakes/FakePlatform.h"
#include "support/PressProbe.h"
#include "support/ViewHarness.h"

namespace {

TEST(ScreenshotThumbnailTest, FitsIntoTheFrameWithItsShapeKept) {
    // The height limits this one: 64 / 900 of 1440 is 102.4, which is below the frame's width of
    // 120.
    EXPECT_EQ(ScreenshotThumbnailItem::fittedSize({1440, 900}), QSizeF(102.4, 64));  // 16:10
    // At the full height of 64 this would be 128 wide, so the width limits it and the height
    // becomes 60.
    EXPECT_EQ(ScreenshotThumbnailItem::fittedSize({2000, 1000}),
              QSizeF(120, 60));  // wider than 15:8
    EXPECT_EQ(ScreenshotThumbnailItem::fittedSize({60, 30}),
              QSizeF(120, 60));  // small ones grow to fit
    // Without a picture size the result is a default QSizeF, not a scaled one.
    EXPECT_EQ(ScreenshotThumbnailItem::fittedSize({}), QSizeF());
}

class ScreenshotCardTest : public ::testing::Test {
protected:
    std::unique_ptr<ViewHarness> load(NotchState* state = nullptr, int count = 1) {
        QImage image(1440, 900, QImage::Format_RGB32);
        image.fill(Qt::blue);
        auto view =
            std::make_unique<ViewHarness>("ScreenshotCard.qml", QSize(360, 90),
                                          QVariantMap{{"notchState", QVariant::fromValue(state)},
                                                      {"url", file},
                                                      {"image", QVariant::fromValue(image)},
                                                      {"count", count}});
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        return view;
    }
    FakePlatform platform;
    // The space in the name matters to the drag test, where the address must be encoded.
    const QUrl file = QUrl::fromLocalFile("/home/ala/Obrazy/Zrzut ekranu.png");
};

TEST_F(ScreenshotCardTest, ShowsThePictureAndTheClipboardNote) {
    auto view = load();
    QQuickItem* thumbnail = view->find("thumbnail");
    EXPECT_EQ(thumbnail->property("pictureSize").toSizeF(), QSizeF(102.4, 64));
    EXPECT_EQ(view->find("captionText")->property("text").toString(), "Zapisano w schowku");
    EXPECT_EQ(view->find("checkmark")->property("color").value<QColor>().name(),
              Accent::accentColor().name());
    // The thumbnail and the caption stand at the leading edge.
    QQuickItem* button = view->find("thumbnailButton");
    EXPECT_EQ(button->parentItem()->mapToScene(button->position()).x(), 16);
    // Samples a point inside the thumbnail, which shows that the picture is painted and not just
    // given its size.
    EXPECT_EQ(view->grab(thumbnail).pixelColor(int(thumbnail->width() / 2), 30), QColor(Qt::blue));
}

// A burst's card tells how many pictures it stands for, in Polish.
TEST_F(ScreenshotCardTest, ABurstsCardCountsItsPictures) {
    // The noun follows Polish number rules: 2 and 22 take "zrzuty", while 5, 12 and 3000 take
    // "zrzutów". 12 ends in 2 but belongs to the teens. A single picture gets no text.
    const struct {
        int count;
        const char* text;
    } cases[] = {{1, ""},
                 {2, "2 zrzuty ekranu"},
                 {5, "5 zrzutów ekranu"},
                 {12, "12 zrzutów ekranu"},
                 {22, "22 zrzuty ekranu"},
                 {3000, "3000 zrzutów ekranu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ScreenshotCardModel::countText(c.count), QString::fromUtf8(c.text));
    }
    auto view = load(nullptr, 3000);
    QQuickItem* count = view->find("countText");
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->property("text").toString(), QString::fromUtf8("3000 zrzutów ekranu"));
    // Beside the picture, inside the card.
    const QRectF shown = count->mapRectToScene({0, 0, count->implicitWidth(), count->height()});
    // Measured with implicitWidth, the width of the uncut text, so a count shortened to fit would
    // not pass.
    EXPECT_LE(shown.right(), 360 - 16);
    EXPECT_FALSE(load()->find("countText")->isVisible());
}

TEST_F(ScreenshotCardTest, ThumbnailGrowsAndTheCaptionFadesInOnTheCardsSpring) {
    // Made before the view, so that the card's opening animation already runs on stepped time.
    SteppedAnimations clock;
    auto view = load();
    QQuickItem* thumbnail = view->find("thumbnailButton");
    QQuickItem* caption = view->find("caption");
    // Must have the same response and damping as the card's own spring, or the peaks compared
    // below would differ.
    const SpringCurve spring = SpringCurve::fromResponse(0.42, 0.7);
    // The thumbnail overshoots full size by as much as the spring does.
    double springPeak = 0, peak = 0, firstCaption = -1;
    for (int ms = 0; ms <= spring.durationMs(); ms += 4) {
        springPeak = std::max(springPeak, spring.value(ms / 1000.0));
        clock.step(4, 4);
        peak = std::max(peak, thumbnail->scale());
        // Keeps the opacity after the first 4 ms; -1 marks that none has been taken yet.
        if (firstCaption < 0) firstCaption = caption->opacity();
    }
    EXPECT_LT(firstCaption, 0.3) << "the caption fades in with the thumbnail";
    // The scale runs from 0.5 to 1, so only half of the spring's overshoot reaches it: a spring
    // peak of 1.04 would give 1.02.
    EXPECT_NEAR(peak, 0.5 + 0.5 * springPeak, 0.005);
    // Lets whatever is left of the animations finish, so that the end values can be compared
    // exactly.
    clock.step(200);
    EXPECT_DOUBLE_EQ(thumbnail->scale(), 1.0);
    EXPECT_DOUBLE_EQ(caption->opacity(), 1.0);

    EXPECT_NEAR(heldLabelOpacity(thumbnail, clock), 0.85, 0.01) << "the theme's press";
    // Holding the button to read its pressed look must not open the picture.
    EXPECT_TRUE(platform.workspace.openedUrls.isEmpty());
}

TEST_F(ScreenshotCardTest, DragCarriesTheFileAndAClickOpensIt) {
    ScreenshotCardModel card;
    card.setUrl(file);
    // A text/uri-list entry is an encoded address ended by CR LF, so the space in the name is
    // carried as %20.
    EXPECT_EQ(card.dragData().value("text/uri-list").toString(),
              file.toString(QUrl::FullyEncoded) + "\r\n");
    card.open();
    EXPECT_EQ(platform.workspace.openedUrls, QList<QUrl>{file});
}

TEST_F(ScreenshotCardTest, RowStartsBelowTheHousingOnNotchedScreensAndIslands) {
    struct Case {
        NotchState::Geometry geometry;
        double top;
    };
    // Under a notch or an island the row starts 6 below the housing: 32 gives 38 and 37 gives 43.
    // The other two keep a fixed 12, whatever their height.
    const Case cases[] = {
        {{QSizeF(120, 7), false}, 12},                  // no notch
        {{QSizeF(180, 32), true}, 38},                  // notch
        {{QSizeF(190, 37), false, true}, 43},           // island
        {{QSizeF(126, 24), false, true, 0, true}, 12},  // system island
    };
    for (const Case& c : cases) {
        // Declared before the card, which is given its address, so that it outlives the card.
        NotchState state(c.geometry);
        ScreenshotCardModel card;
        card.setNotchState(&state);
        EXPECT_EQ(card.topInset(), c.top) << c.geometry.notchSize.height();
    }
}

}  // namespace
