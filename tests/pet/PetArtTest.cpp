/*
 * Checks the pet's pictures at two levels: the cache that turns a kind, size, scale, yaw, eyes and
 * part into an image, and the painter's geometry beneath it. Cache tests look at snapped yaws,
 * keys, pixel sizes and entry counts. Painter tests compute a few points exactly, then render
 * whole animals and compare or count pixels, since that is where a part drawn in the wrong layer
 * shows.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "fakes/FakePlatform.h"
#include "pet/PetArt.h"
#include "pet/PetPainter.h"

namespace {

using Kind = NotchPet::Kind;
using PetArt::Eyes;
using PetArt::Part;

// The steps run from -0.75 to 0.75 by 0.125, which makes 1.5 / 0.125 + 1 = 13. A tie goes to the
// smaller number, not towards zero: 0.0625 becomes 0, but -0.0625 becomes -0.125. Values beyond
// the ends, such as 5, are held at the last step.
TEST(PetArtTest, YawSnapsToTheNearestStepTiesGoingLower) {
    EXPECT_EQ(PetArt::yawSteps().size(), 13);
    const std::pair<double, double> cases[] = {
        {0.0625, 0.0}, {-0.0625, -0.125}, {0.07, 0.125}, {0.75, 0.75},
        {5, 0.75},     {-5, -0.75},       {0.62, 0.625}, {-0.3, -0.25},
    };
    for (const auto& [yaw, step] : cases) EXPECT_EQ(PetArt::snapYaw(yaw), step) << yaw;
}

// Whole numbers keep their ".0", so 40 is written as "40.0". In the cat's key the double dash is
// the separator followed by the minus sign of the yaw.
TEST(PetArtTest, CacheKeysWriteNumbersWithAFractionalPart) {
    EXPECT_EQ(PetArt::cacheKey(Kind::Fox, 40, 2, Eyes::Open, Part::All, 0),
              "fox-40.0-2.0-open-all-0.0");
    EXPECT_EQ(PetArt::cacheKey(Kind::Cat, 32, 2, Eyes::Closed, Part::All, -0.125),
              "cat-32.0-2.0-closed-all--0.125");
    EXPECT_EQ(PetArt::cacheKey(Kind::Frog, 22.5, 1.25, Eyes::Happy, Part::Eyes, 0.625),
              "frog-22.5-1.25-happy-eyes-0.625");
}

TEST(PetArtTest, PicturesAreDrawnOnceAtTheirPixelSize) {
    FakePlatform platform;
    const QImage fox = PetArt::image(Kind::Fox, 40);
    // A size of 40 is drawn at a scale of 2, giving 80 pixels a side that still report a logical
    // size of 40.
    EXPECT_EQ(fox.size(), QSize(80, 80));
    EXPECT_EQ(fox.deviceIndependentSize(), QSizeF(40, 40));
    // An exact count, so the cache has to be empty when the test begins. Asking again below must
    // find this entry rather than add one.
    EXPECT_EQ(PetArt::cachedCount(), 1);
    PetArt::image(Kind::Fox, 40);
    EXPECT_EQ(PetArt::cachedCount(), 1);

    // Half a pixel rounds away from zero; less is no picture and no entry.
    EXPECT_FALSE(PetArt::cgImage(Kind::Fox, 0.2, 2, 0, Eyes::Open, Part::All));
    EXPECT_EQ(PetArt::cachedCount(), 1);
    // 0.25 * 2 is half a pixel and rounds up to 1, while the 0.2 * 2 = 0.4 above rounds down to
    // nothing.
    const auto tiny = PetArt::cgImage(Kind::Fox, 0.25, 2, 0, Eyes::Open, Part::All);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->size(), QSize(1, 1));
    EXPECT_TRUE(PetArt::image(Kind::Fox, 0).isNull());
}

TEST(PetPainterTest, FeaturesTurnOnTheSphereAndTheOutlineStays) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PetPainter pet(&painter);
    // Facing straight ahead, a feature stays where it was put and keeps its full width.
    EXPECT_DOUBLE_EQ(pet.place(33, 1).x, 33);
    EXPECT_DOUBLE_EQ(pet.place(33, 1).squeeze, 1);
    pet.yaw = 0.75;
    EXPECT_NEAR(pet.place(50, 1.2).x, 86.03, 0.005);
    EXPECT_NEAR(pet.place(50, 1.2).squeeze, 0.62, 0.005);
    pet.yaw = -0.75;
    // The mirror image of the turn the other way: 86.03 lies 36.03 to the right of the middle at
    // 50, and 13.97 lies as far to the left.
    EXPECT_NEAR(pet.place(50, 1.2).x, 13.97, 0.005);

    // The fox's outline: widest at y 56.04 on both sides.
    const QPainterPath fox = PetPainter::headPath(22, 96, 5, 95, 0.46);
    // Element 0 is the starting point and elements 1 to 3 are the first curve: two control points,
    // then its end. That end lies 0.46 of the way from 22 down to 96, so 22 + 0.46 * 74 = 56.04.
    EXPECT_NEAR(fox.elementAt(3).y, 56.04, 0.001);
    EXPECT_NEAR(fox.elementAt(1).x, 82.4, 0.001);
    EXPECT_NEAR(fox.elementAt(2).y, 35.616, 0.001);
}

// How far two pictures differ at most, in any channel of any pixel.
int largestDifference(const QImage& a, const QImage& b) {
    // The loops follow the size of the first picture, so the second must be at least as large.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// Counts pixels more than half opaque, which leaves out the faint edges left by antialiasing.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

TEST(PetPainterTest, FaceAndEyesLaidOverEachOtherAreTheWholeAnimal) {
    FakePlatform platform;
    for (Kind kind : NotchPet::allKinds())
        for (Eyes eyes : {Eyes::Open, Eyes::Closed, Eyes::Happy}) {
            // A yaw of 0.25 is itself one of the steps, so it is not snapped, and it turns the
            // head so that the layers must also agree away from the front view.
            const QImage all = *PetArt::cgImage(kind, 50, 2, 0.25, eyes, Part::All);
            QImage layered = *PetArt::cgImage(kind, 50, 2, 0.25, eyes, Part::Face);
            const QImage eyesOnly = *PetArt::cgImage(kind, 50, 2, 0.25, eyes, Part::Eyes);
            // The painter is a temporary that ends with this statement, so the drawing is complete
            // before the picture is read.
            QPainter(&layered).drawImage(0, 0, eyesOnly);
            // Antialiased edges of the eyes blend a little differently.
            EXPECT_LE(largestDifference(all, layered), 40)
                << NotchPet::rawValue(kind).toStdString() << int(eyes);
            // The layers would also add up if both parts held the whole animal. These bounds rule
            // that out: the eyes must draw something, yet less than a quarter of what the whole
            // covers.
            EXPECT_GT(opaquePixels(eyesOnly), 0);
            EXPECT_LT(opaquePixels(eyesOnly), opaquePixels(all) / 4);
        }
}

TEST(PetPainterTest, OnlyTheCatWithOpenEyesHasPupils) {
    FakePlatform platform;
    // The pupils are ink; the cat's eyes themselves are green.
    auto inkPixels = [](Eyes eyes) {
        // At size 100 and scale 1, one pixel is one unit of the canvas.
        const QImage image = *PetArt::cgImage(Kind::Cat, 100, 1, 0, eyes, Part::Eyes);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Nearly full opacity is required so that blended edge pixels do not pass for ink.
                count += c.alpha() > 250 && c.red() < 50 && c.green() < 40;
            }
        return count;
    };
    EXPECT_GT(inkPixels(Eyes::Open), 20);
    EXPECT_EQ(inkPixels(Eyes::Closed), 0);
    EXPECT_EQ(inkPixels(Eyes::Happy), 0);
}

TEST(PetPainterTest, TheFrogsLidsBelongToTheEyesAndItsEyeballsToTheFace) {
    FakePlatform platform;
    // The middle of the left eyeball, (28, 34) on the canvas.
    auto at = [](Eyes eyes, Part part) {
        // Straight below the eyeball's middle, at the same spot in both layers, so the checks tell
        // which layer paints what there.
        return PetArt::cgImage(Kind::Frog, 100, 1, 0, eyes, part)->pixelColor(28, 40);
    };
    const QColor cream = QColor::fromRgbF(1.0f, 0.97f, 0.93f);
    // With the eyes closed, the face layer still shows the cream eyeball, and the lid that covers
    // it comes from the eyes layer. The margin of 2 allows for colour rounding.
    EXPECT_NEAR(at(Eyes::Closed, Part::Face).red(), cream.red(), 2);
    EXPECT_NEAR(at(Eyes::Closed, Part::Face).blue(), cream.blue(), 2);
    EXPECT_GT(at(Eyes::Closed, Part::Eyes).green(), 150);  // the green lid
    EXPECT_LT(at(Eyes::Closed, Part::Eyes).red(), 120);
}

}  // namespace
