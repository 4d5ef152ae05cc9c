/*
 * Checks the mask that cuts the lobes of the open notch, first as a plain outline, then painted,
 * then in its QML view. MagnetMask turns the cut on each side, the base shape and the cut-out's
 * size into a path, and the tests probe it with single points. MagnetMaskItem is painted into an
 * image and read back at points the outline test also uses. The last tests set the cut on a
 * NotchState and look at what MagnetMaskModifier.qml makes of it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "notch/MagnetMask.h"
#include "notch/MagnetMaskItem.h"
#include "notch/NotchLayout.h"
#include "support/OpenNotchLooks.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

const NotchShape kBase{8, 14, false};
const QSizeF kNotch(200, 32);
const QRectF kRect(0, 0, 400, 60);

// Both paths cover the same points of a grid over `rect`.
bool sameArea(const QPainterPath& a, const QPainterPath& b, const QRectF& rect) {
    // The grid reaches two points past the left and right edges, so an outline that spills
    // sideways is caught too. With steps of 1.5 points, a thinner difference can slip through.
    for (double x = rect.left() - 2; x <= rect.right() + 2; x += 1.5)
        for (double y = rect.top(); y <= rect.bottom(); y += 1.5)
            if (a.contains(QPointF(x, y)) != b.contains(QPointF(x, y))) return false;
    return true;
}

TEST(MagnetMaskTest, WithoutACutTheMaskIsTheBaseOutline) {
    // A cut of 0.005 counts as none: the result must equal the base path itself, not merely cover
    // the same area.
    for (double left : {0.0, 0.005}) {
        const MagnetMask mask{left, 0, kBase, kNotch};
        EXPECT_EQ(mask.path(kRect), kBase.path(kRect)) << left;
    }
}

TEST(MagnetMaskTest, ACutSideIsPulledInAndKeepsOnlyTheCutOutHeight) {
    // The wing is 100 wide: a cut of 150 stops at the cut-out's edge.
    const QPainterPath path = MagnetMask{150, 0, kBase, kNotch}.path(kRect);
    EXPECT_FALSE(path.contains(QPointF(60, 10)));  // the cut lobe
    EXPECT_FALSE(path.contains(QPointF(99, 10)));
    EXPECT_TRUE(path.contains(QPointF(130, 10)));   // under the cut-out
    EXPECT_FALSE(path.contains(QPointF(130, 45)));  // below the cut-out's height
    EXPECT_TRUE(path.contains(QPointF(330, 45)));   // the other side keeps its height
    EXPECT_TRUE(path.contains(QPointF(380, 5)));    // and its lobe
}

TEST(MagnetMaskTest, BothSidesCanBeCutAtOnce) {
    // The wings are 100 wide, so cuts of 60 leave x from 60 to 340. With both sides cut, the
    // middle keeps only the cut-out's height of 32, which puts y 50 outside.
    const QPainterPath path = MagnetMask{60, 60, kBase, kNotch}.path(kRect);
    EXPECT_FALSE(path.contains(QPointF(30, 10)));
    EXPECT_FALSE(path.contains(QPointF(370, 10)));
    EXPECT_TRUE(path.contains(QPointF(200, 20)));
    EXPECT_FALSE(path.contains(QPointF(200, 50)));
}

TEST(MagnetMaskTest, ARectangleNarrowerThanTheCutOutIgnoresTheCuts) {
    // At 150 wide the rectangle has no wings beside the 200-point cut-out, so there is nothing to
    // cut.
    const QRectF narrow(0, 0, 150, 60);
    const MagnetMask mask{40, 30, kBase, kNotch};
    EXPECT_TRUE(sameArea(mask.path(narrow), kBase.path(narrow), narrow));
}

TEST(MagnetMaskTest, TheItemPaintsTheMaskOpaque) {
    MagnetMaskItem item;
    item.setSize(kRect.size());
    item.setLeft(150);
    item.setTopRadius(kBase.topRadius);
    item.setBottomRadius(kBase.bottomRadius);
    item.setNotch(kNotch);
    QImage image(kRect.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    // Painting has to end before the pixels are read.
    painter.end();
    EXPECT_EQ(qAlpha(image.pixel(60, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(130, 10)), 255);
    EXPECT_EQ(qAlpha(image.pixel(330, 45)), 255);
}

TEST(MagnetMaskModifierTest, MasksItsSourceOnlyWhileALobeIsCut) {
    FakePlatform platform;
    NotchState state(NotchLayout::geometryFor(FakeScreens::notchedScreen(), "auto"));
    ViewHarness view("MagnetMaskModifier.qml", {400, 60},
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_FALSE(view.root()->property("active").toBool());

    // The mask follows the state both ways: it switches on with the cut and off again at 0.
    state.setMagnetLeft(60);
    EXPECT_TRUE(view.root()->property("active").toBool());
    state.setMagnetLeft(0);
    EXPECT_FALSE(view.root()->property("active").toBool());
}

// Where no shader runs, what the shell drew over the stepped-aside lobe is
// erased: the lobe is gone, not covered.
TEST(MagnetMaskModifierTest, TheCutTakesTheSteppedAsideLobeAway) {
    SteppedAnimations animations;
    FakePlatform platform;
    EXPECT_EQ(magnetCutAlphas(platform, animations), kLobeCutAway);
}

}  // namespace
