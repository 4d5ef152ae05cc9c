/*
 * Checks blurring and compositing on small made-up pictures whose result can be told in advance. A
 * flat colour has to survive a blur unchanged, while one-pixel columns turn grey wherever they are
 * blurred, so a single pixel tells sharp from blurred.
 */
#include <gtest/gtest.h>

#include "mirror/BackgroundBlur.h"

namespace {

// Black and white columns, one pixel wide.
QImage stripes(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return picture;
}

TEST(BackgroundBlurTest, EvenPictureKeepsItsColourUpToTheEdges) {
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    picture.fill(qRgb(200, 100, 50));
    const QImage blurred = BackgroundBlur::gaussianBlur(picture, 12);
    for (const QPoint& p : {QPoint(0, 0), QPoint(39, 29), QPoint(20, 15)})
        EXPECT_EQ(blurred.pixel(p), qRgb(200, 100, 50)) << p.x() << "," << p.y();
}

TEST(BackgroundBlurTest, MaskIsStretchedToThePictureInEachDirection) {
    const QImage picture = stripes(128, 16);
    // A 2 × 4 mask: the person on the left half only.
    QImage mask(2, 4, QImage::Format_Grayscale8);
    // A QImage made from a size starts with undefined pixels, so the right column counts as
    // background only after this fill.
    mask.fill(0);
    for (int y = 0; y < 4; ++y) mask.setPixelColor(0, y, Qt::white);

    // Each mask column covers 64 picture columns, so 4 and 5 lie well inside the person and 100
    // and 101 well outside. Unblurred, 100 would be black and 101 white; blurred, both come near
    // 128.
    const QImage out = BackgroundBlur::compose(picture, mask);
    ASSERT_EQ(out.size(), picture.size());
    for (int y : {0, 8, 15}) {
        // Left: the sharp stripes.
        EXPECT_EQ(out.pixel(4, y), picture.pixel(4, y));
        EXPECT_EQ(out.pixel(5, y), picture.pixel(5, y));
        // Right: the stripes blurred into grey.
        EXPECT_NEAR(qRed(out.pixel(100, y)), 128, 12);
        EXPECT_NEAR(qRed(out.pixel(101, y)), 128, 12);
    }
}

TEST(BackgroundBlurTest, NothingWithoutPictureOrMask) {
    EXPECT_TRUE(
        BackgroundBlur::compose(QImage(), QImage(2, 2, QImage::Format_Grayscale8)).isNull());
    EXPECT_TRUE(BackgroundBlur::compose(stripes(4, 4), QImage()).isNull());
}

}  // namespace
