#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/SoftShadow.h"

namespace {

// The shadow of a square centred in an odd-sized canvas (its rows padded in
// memory), alpha read per pixel.
QImage shadowOfSquare(int width, int height, int side, qreal radius) {
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    SoftShadow::paint(painter, QRectF(0, 0, width, height), Qt::black, radius, [&](QPainter& p) {
        p.fillRect(QRectF((width - side) / 2.0, (height - side) / 2.0, side, side), Qt::white);
    });
    return canvas;
}

int alpha(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

TEST(SoftShadowTest, BlursEvenlyAcrossRowsAndColumns) {
    const int w = 101, h = 81, side = 41;
    const QImage shadow = shadowOfSquare(w, h, side, 8);
    const int cx = w / 2, cy = h / 2;
    EXPECT_EQ(alpha(shadow, cx, cy), 255);
    EXPECT_EQ(alpha(shadow, 0, 0), 0);
    EXPECT_EQ(alpha(shadow, w - 1, h - 1), 0);
    for (int d = 0; d <= 30; d += 2) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(alpha(shadow, cx - d, cy), alpha(shadow, cx + d, cy), 1);
        EXPECT_NEAR(alpha(shadow, cx, cy - d), alpha(shadow, cx, cy + d), 1);
        // The square is square: its shadow spreads alike along both axes.
        EXPECT_NEAR(alpha(shadow, cx + d, cy), alpha(shadow, cx, cy + d), 2);
    }
    // At the square's edge the shadow is about half dark, and it fades outwards.
    EXPECT_NEAR(alpha(shadow, cx + side / 2, cy), 128, 24);
    EXPECT_GT(alpha(shadow, cx + side / 2, cy), alpha(shadow, cx + side / 2 + 6, cy));
    EXPECT_GT(alpha(shadow, cx + side / 2 + 6, cy), 0);
}

TEST(SoftShadowTest, NoRadiusKeepsTheHardShape) {
    const QImage shadow = shadowOfSquare(61, 61, 21, 0);
    EXPECT_EQ(alpha(shadow, 30, 30), 255);
    EXPECT_EQ(alpha(shadow, 30 - 15, 30), 0);
}

}  // namespace
