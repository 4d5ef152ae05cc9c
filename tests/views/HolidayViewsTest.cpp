/*
 * Checks the two holiday decorations: the badge whose symbols rock beside the notch, and the layer
 * with a gradient and falling emoji. Their motion is worked out from the time alone, so the tests
 * first check the static functions with plain numbers, then load the QML and advance the fake
 * clock to see the same motion on screen. Pictures grabbed from the view show where paint lands,
 * and the clock's count of active timers shows whether the layer is still ticking. The fake
 * platform has to exist before a badge or view is made.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "core/PeriodicTimeline.h"
#include "fakes/FakePlatform.h"
#include "notch/Holiday.h"
#include "support/ViewHarness.h"
#include "views/HolidayBadge.h"
#include "views/HolidayLayerItem.h"

namespace {

TEST(HolidayBadgeTest, RocksBothSymbolsAgainstEachOther) {
    EXPECT_DOUBLE_EQ(HolidayBadge::leftAngle(0), 0);
    // The right symbol swings the opposite way and one radian ahead, so at time 0 it already
    // stands at about -5.05 degrees while the left one is upright.
    EXPECT_NEAR(HolidayBadge::rightAngle(0), -6 * std::sin(1.0), 1e-12);
    // The swing follows sin(1.6 t), which peaks when 1.6 t is a quarter turn: t is about 0.98
    // seconds, and the angle there is the full 6 degrees.
    const double quarter = M_PI / 2 / 1.6;
    EXPECT_NEAR(HolidayBadge::leftAngle(quarter), 6, 1e-12);
    // Seconds count from midnight UTC on 1 January 2001, so one minute past it is 60.
    EXPECT_DOUBLE_EQ(PeriodicTimeline::secondsSinceReferenceDate(
                         QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC)),
                     60);
}

TEST(HolidayBadgeTest, FontFollowsTheNotchButNeverBelowEleven) {
    FakePlatform platform;
    HolidayBadge badge;
    badge.setNotchHeight(32);
    EXPECT_EQ(badge.fontPixelSize(), 16);
    // Half of 18 would be 9, which the lower limit raises to 11.
    badge.setNotchHeight(18);
    EXPECT_EQ(badge.fontPixelSize(), 11);
}

TEST(HolidayBadgeTest, ASingleSymbolShowsOnBothSides) {
    FakePlatform platform;
    HolidayBadge badge;
    Holiday single = *Holiday::make("canadaDay");
    // Cut down to one symbol by hand, so that no second one is there for the right side.
    single.symbols = {"🍁"};
    badge.setHoliday(single);
    EXPECT_EQ(badge.leftSymbol(), u"🍁"_qs);
    EXPECT_EQ(badge.rightSymbol(), u"🍁"_qs);
    badge.setHoliday(*Holiday::make("christmas"));
    EXPECT_EQ(badge.rightSymbol(), u"🎅"_qs);
}

TEST(HolidayBadgeTest, ViewPlacesTheSymbolsAtTheEndsAndRocksThem12TimesASecond) {
    FakePlatform platform;
    ViewHarness view(
        "CollapsedHolidayView.qml", QSize(261, 32),
        {{"holiday", QVariant::fromValue(*Holiday::make("easter"))}, {"notchHeight", 32}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* left = view.find("leftSymbol");
    QQuickItem* right = view.find("rightSymbol");
    EXPECT_EQ(left->property("text").toString(), u"🐣"_qs);
    EXPECT_EQ(right->property("text").toString(), u"🥚"_qs);
    EXPECT_EQ(left->x(), 9);
    // Measured at the right edge, since the width of the emoji depends on the font: both sides
    // keep 9 points clear.
    EXPECT_EQ(right->x() + right->width(), 261 - 9);
    EXPECT_EQ(left->property("font").value<QFont>().pixelSize(), 16);
    const double before = left->rotation();
    // One tick of the badge's timer, at twelve a second.
    platform.clock.advance(1.0 / 12);
    EXPECT_NE(left->rotation(), before);
    // The angles must match the clock's own time, not a sum of steps, so a late or skipped tick
    // leaves no lasting error.
    const double t = PeriodicTimeline::secondsSinceReferenceDate(platform.clock.now());
    EXPECT_FLOAT_EQ(left->rotation(), HolidayBadge::leftAngle(t));
    EXPECT_FLOAT_EQ(right->rotation(), HolidayBadge::rightAngle(t));
}

TEST(HolidayLayerTest, ParticlesFallThroughTheirColumnsAndShareTheEmoji) {
    const QSizeF size(400, 120);
    for (int i = 0; i < HolidayLayerItem::particleCount; ++i) {
        const double g = i * 0.6180339;
        // The same sum as in the layer, kept in step with it by hand: the fraction of 7g spreads
        // the speeds from 0.035 up to 0.055 falls a second. For particle 1, 7g is about 4.326, the
        // speed about 0.0415, and a fall lasts some 24 seconds.
        const double speed = (7 * g - std::trunc(7 * g)) * 0.02 + 0.035;
        const QPointF a = HolidayLayerItem::particlePosition(i, 1000, size);
        // A particle starts 12 above the layer and leaves 12 below it, so it appears and vanishes
        // out of sight. The lower end is excluded because the fall starts over there.
        EXPECT_GE(a.y(), -12);
        EXPECT_LT(a.y(), 120 + 12);
        EXPECT_GE(a.x(), -10);
        EXPECT_LE(a.x(), 400 + 10);
        // One fall takes 1/speed seconds: the particle is back where it was.
        const QPointF b = HolidayLayerItem::particlePosition(i, 1000 + 1 / speed, size);
        EXPECT_NEAR(b.y(), a.y(), 1e-6);
    }
    EXPECT_EQ(HolidayLayerItem::particlePosition(0, 0, size), QPointF(0, -12));

    // The 16 particles take the three emoji in turn, so the first gets the one left over: 6, 5 and
    // 5.
    int uses[3] = {};
    for (int i = 0; i < HolidayLayerItem::particleCount; ++i)
        ++uses[HolidayLayerItem::particleIndex(i, 3)];
    EXPECT_EQ(uses[0], 6);
    EXPECT_EQ(uses[1], 5);
    EXPECT_EQ(uses[2], 5);
}

TEST(HolidayLayerTest, DrawsTheGradientAndTicksOnlyWhileShownWithMotion) {
    FakePlatform platform;
    // Where the emoji stand depends on the time, so a fixed one gives the same pictures on every
    // run.
    platform.clock.setNow(QDateTime(QDate(2026, 12, 24), QTime(18, 0), Qt::UTC));
    ViewHarness view(
        "HolidayLayer.qml", QSize(200, 100),
        {{"holiday", QVariant::fromValue(*Holiday::make("christmas"))}, {"reduceMotion", true}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    // A disabled item gets no mouse events, so the layer does not take clicks meant for the
    // content.
    EXPECT_FALSE(view.root()->isEnabled());
    // Taken with motion reduced, so it holds the gradient alone, and serves below as the picture
    // without emoji.
    const QImage image = view.grab();
    EXPECT_EQ(image.pixelColor(100, 20).alpha(), 0);
    const QColor bottom = image.pixelColor(100, 99);
    EXPECT_NEAR(bottom.alphaF(), 0.3, 0.02);
    EXPECT_GT(bottom.green(), bottom.red());  // the second colour, green, at the bottom
    const QColor lower = image.pixelColor(100, 80);
    // The gradient is clear at the top and grows denser downwards, from 0.22 here to 0.3 at the
    // bottom edge.
    EXPECT_NEAR(lower.alphaF(), 0.22, 0.02);
    EXPECT_GT(lower.red(), lower.green());  // the first colour, red

    view.set("reduceMotion", false);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
    // Above the gradient only the drifting emoji leave any paint.
    const auto paintedInTopBand = [](const QImage& picture) {
        int painted = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < picture.width(); ++x)
                painted += picture.pixelColor(x, y).alpha() > 0;
        return painted;
    };
    EXPECT_EQ(paintedInTopBand(image), 0);
    EXPECT_GT(paintedInTopBand(view.grab()), 0);

    view.root()->setVisible(false);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    view.root()->setVisible(true);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
    // A default-made Holiday stands for none: the layer is still visible and motion allowed, yet
    // nothing is left to animate.
    view.set("holiday", QVariant::fromValue(Holiday{}));
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
}

// An item under the pointer that counts the hover moves it is sent.
class HoverCounter : public QQuickItem {
public:
    // Hover events are off by default and reach only items under the pointer, so the counter turns
    // them on and covers its parent. The size is taken once and does not follow the parent.
    explicit HoverCounter(QQuickItem* parent) : QQuickItem(parent) {
        setAcceptHoverEvents(true);
        setSize(parent->size());
    }
    int moves = 0;

protected:
    void hoverMoveEvent(QHoverEvent*) override { ++moves; }
};

// The drifting emoji change no item: a frame that only moves them sends
// the items under the pointer none of the hover moves that a changed item's
// frame brings, and the window still shows them where they moved to.
TEST(HolidayLayerTest, FramesOfTheDriftMoveTheEmojiWithoutHoverMoves) {
    FakePlatform platform;
    ViewHarness view(
        "HolidayLayer.qml", QSize(200, 100),
        {{"holiday", QVariant::fromValue(*Holiday::make("christmas"))}, {"reduceMotion", false}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    // Declared after the view and so destroyed before it. The other way round, the view would
    // delete its child, which lives on the stack.
    HoverCounter probe(view.root());
    QQuickWindow* window = view.root()->window();
    QTest::mouseMove(window, QPoint(100, 50));
    const QImage before = view.shown();
    // Forgets the moves brought by placing the pointer and by the first frames.
    probe.moves = 0;

    int frames = 0;
    for (int step = 0; step < 6; ++step) {
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        platform.clock.advance(0.25);
        // Runs the event loop until a frame is shown, and adds 0 if none comes within a second.
        frames += swapped.wait(1000);
    }
    // Without a single frame, the count of zero moves below would prove nothing.
    EXPECT_GT(frames, 0);
    EXPECT_EQ(probe.moves, 0);
    EXPECT_NE(view.shown(), before);
}

// The emoji drift behind the content laid over the layer, behind its texts
// as elsewhere: none goes while it passes a text. (The text's ink is clear
// here, so that the picture shows what lies behind it.)
TEST(HolidayLayerTest, EmojiDriftBehindTheTextsOfTheContentOverIt) {
    FakePlatform platform;
    ViewHarness view(
        "HolidayLayer.qml", QSize(200, 100),
        {{"holiday", QVariant::fromValue(*Holiday::make("christmas"))}, {"reduceMotion", false}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* content = view.add(
        "Item { width: 200; height: 100\n"
        "  Text { y: 4; width: 200; height: 22; text: 'wolne 77,2 GB    Pendrive · USB 3.2';\n"
        "         color: 'transparent'; horizontalAlignment: Text.AlignHCenter;\n"
        "         font.pixelSize: 14 } }",
        view.root()->parentItem());
    ASSERT_NE(content, nullptr) << view.errors().toStdString();
    view.root()->setProperty("coveredBy", QVariant::fromValue(content));
    QQuickItem* text = content->childItems().at(0);
    const double width = text->property("contentWidth").toDouble();
    // The text is centred in an item wider than itself, so the box is narrowed to the line: the
    // margins beside it must not count as behind the text.
    const QRectF line = text->mapRectToScene(
        QRectF((text->width() - width) / 2, 0, width, text->property("contentHeight").toDouble()));
    int behindText = 0;
    // Forty half seconds make 20 seconds, at least 70 percent of a fall even for the slowest
    // particle.
    for (int step = 0; step < 40; ++step) {
        platform.clock.advance(0.5);
        QCoreApplication::processEvents();
        const QImage picture = view.grab();
        // The top 30 rows hold the text and lie above the gradient, so any paint found there is
        // emoji. The added 0.5 tests the middle of each pixel.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < picture.width(); ++x)
                behindText +=
                    picture.pixelColor(x, y).alpha() > 0 && line.contains(x + 0.5, y + 0.5);
    }
    EXPECT_GT(behindText, 0);
}

TEST(HolidayLayerTest, StaysInsideTheNotchOutline) {
    FakePlatform platform;
    ViewHarness view("HolidayLayer.qml", QSize(200, 100),
                     {{"holiday", QVariant::fromValue(*Holiday::make("christmas"))},
                      {"reduceMotion", true},
                      {"topRadius", 8},
                      {"bottomRadius", 24}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    const QImage image = view.grab();
    EXPECT_GT(image.pixelColor(100, 98).alpha(), 0);
    // With a radius of 24 the corner's circle is centred at (24, 76). The middle of this pixel
    // lies about 32 away from it, well outside the curve.
    EXPECT_EQ(image.pixelColor(1, 98).alpha(), 0);
    EXPECT_EQ(image.pixelColor(198, 98).alpha(), 0);
}

}  // namespace
