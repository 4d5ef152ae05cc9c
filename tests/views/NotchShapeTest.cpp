/*
 * Pins the outline geometry of a notch or an island: exact control points, the limits on both
 * radii, and which points lie inside the filled path. The clamping case feeds the result of
 * flareWidth into lowerRadius, because the room left for the lower corners depends on the flare
 * that is really drawn. The last case ties the value form of the shape to the static path
 * function.
 */
#include <gtest/gtest.h>

#include <QPainterPath>

#include "notch/NotchShape.h"

namespace {

// The points of a path element by element: curves contribute their two
// control points and end point in order.
QList<QPointF> points(const QPainterPath& path) {
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i) out << QPointF(path.elementAt(i));
    return out;
}

TEST(NotchShapeTest, NotchOutlineRunsThroughTheFlareAndCornerControlPoints) {
    // The left edge at 10, not 0, makes the check fail if the path leaves out the rectangle's own
    // offset.
    const QRectF rect(10, 0, 200, 32);
    const double t = 6, b = 10;
    const auto p = points(NotchShape::path(false, rect, t, b));
    // With t = 6 and b = 10 the sides stand at x = 16 and x = 204, and the bottom edge runs from
    // 26 to 194.
    const QList<QPointF> expected = {
        {10, 0},
        {10 + 0.62 * t, 0},
        {10 + t, 0.4 * t},
        {10 + t, 1.15 * t},  // left flare
        {10 + t, 32 - b},    // left side
        {10 + t, 32 - 0.22 * b},
        {10 + t + 0.22 * b, 32},
        {10 + t + b, 32},
        {210 - t - b, 32},  // bottom edge
        {210 - t - 0.22 * b, 32},
        {210 - t, 32 - 0.22 * b},
        {210 - t, 32 - b},
        {210 - t, 1.15 * t},  // right side
        {210 - t, 0.4 * t},
        {210 - 0.62 * t, 0},
        {210, 0},  // right flare
    };
    // Only the leading points are compared, so the path may end with further elements. The
    // assertion also keeps the loop from reading past a shorter path.
    ASSERT_GE(p.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(p[i].x(), expected[i].x(), 1e-9) << "point " << i;
        EXPECT_NEAR(p[i].y(), expected[i].y(), 1e-9) << "point " << i;
    }
}

TEST(NotchShapeTest, RadiiAreClampedToTheRectangle) {
    struct Case {
        const char* name;
        QRectF rect;
        double top, bottom;
        double flare, lower;
    };
    // For the 200 by 20 case the flare stays 6 and the corner gets min(30, 20 - 6, 100 - 6) = 14.
    const Case cases[] = {
        {"fits", {0, 0, 200, 32}, 6, 10, 6, 10},
        {"no flare", {0, 0, 200, 32}, 0, 10, 0, 10},
        {"narrow: flare is w/4", {0, 0, 16, 40}, 6, 10, 4, 4},
        {"low: flare is h/2", {0, 0, 200, 8}, 6, 10, 4, 4},
        {"corner limited by h - t", {0, 0, 200, 20}, 6, 30, 6, 14},
        {"corner limited by w/2 - t", {0, 0, 40, 100}, 6, 30, 6, 14},
        {"negative radii draw as zero", {0, 0, 200, 32}, -3, -5, 0, 0},
    };
    for (const Case& c : cases) {
        const double flare = NotchShape::flareWidth(c.rect, c.top);
        EXPECT_DOUBLE_EQ(flare, c.flare) << c.name;
        EXPECT_DOUBLE_EQ(NotchShape::lowerRadius(c.rect, flare, c.bottom), c.lower) << c.name;
    }
}

TEST(NotchShapeTest, WithoutFlareTheSidesRiseStraightToTheTopCorners) {
    const QPainterPath straight = NotchShape::path(false, QRectF(0, 0, 100, 30), 0, 8);
    const QPainterPath flared = NotchShape::path(false, QRectF(0, 0, 100, 30), 6, 8);
    // The flare moves the side in to x = 6, so x = 0.5 falls outside. The height 21 is still above
    // the corner, which starts at 30 - 8 = 22.
    for (const QPointF& nearLeftSide : {QPointF(0.5, 0.5), QPointF(0.5, 21)}) {
        EXPECT_TRUE(straight.contains(nearLeftSide));
        EXPECT_FALSE(flared.contains(nearLeftSide));
    }
}

TEST(NotchShapeTest, IslandWithLargeRadiusIsACapsule) {
    const QPainterPath island = NotchShape::path(true, QRectF(0, 0, 120, 30), 0, 100);
    EXPECT_EQ(island.boundingRect(), QRectF(0, 0, 120, 30));
    EXPECT_TRUE(island.contains(QPointF(60, 15)));
    EXPECT_TRUE(island.contains(QPointF(15, 15)));  // centre of the left end
    // From the end circle's centre (15, 15) this point is about 18.4 away, more than 15; the next
    // one is 14 away.
    EXPECT_FALSE(island.contains(QPointF(2, 2)));   // rounded off with radius 15
    EXPECT_TRUE(island.contains(QPointF(15, 1)));   // top of the left end circle
}

TEST(NotchShapeTest, ShapeValueUsesItsOwnFields) {
    const NotchShape shape{6, 10, false};
    const QRectF rect(0, 0, 200, 32);
    EXPECT_EQ(shape.path(rect), NotchShape::path(false, rect, 6, 10));
    const NotchShape island{6, 10, true};
    EXPECT_EQ(island.path(rect), NotchShape::path(true, rect, 6, 10));
}

}  // namespace
