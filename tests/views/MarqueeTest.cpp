/*
 * Checks scrolling text first as pure geometry, then as a live item in a window. The layout
 * decides from the widths and direction whether to scroll, how far apart two copies of the text
 * stand, and the offset at a given time. The item tests then check that its offset agrees with
 * that layout under the fake clock, and grab the window to compare pixel brightness at the edges.
 */
#include <gtest/gtest.h>

#include <QQuickWindow>

#include "fakes/FakePlatform.h"
#include "views/MarqueeLayout.h"
#include "views/SmoothMarquee.h"

namespace {

// Leftward text scrolls only when strictly wider than the 200 of the view; rightward text scrolls
// at any width. The gap is at least 48, and for rightward text narrower than the view it grows by
// the free space: 200 - 80 + 48 = 168.
TEST(MarqueeLayoutTest, WhenTheTextScrollsAndHowFarTheCopiesStandApart) {
    struct Case {
        const char* name;
        double textWidth;
        bool rightward;
        bool scrolls;
        double gap;
    };
    const Case cases[] = {
        {"leftward, narrower", 80, false, false, 48},
        {"leftward, exactly as wide", 200, false, false, 48},
        {"leftward, wider", 260, false, true, 48},
        {"rightward, short text still scrolls", 80, true, true, 168},
        {"rightward, wide text", 260, true, true, 48},
        {"rightward, empty text runs a blank loop", 0, true, true, 248},
    };
    for (const Case& c : cases) {
        const auto l = MarqueeLayout::make(200, 20, c.textWidth, 14, 18, c.rightward);
        EXPECT_EQ(l.scrolls, c.scrolls) << c.name;
        EXPECT_DOUBLE_EQ(l.gap, c.gap) << c.name;
        // The second copy starts one text width and one gap after the first, which is also the
        // length of a loop. Moving by that much puts one copy exactly where the other was, so the
        // restart is not seen.
        EXPECT_DOUBLE_EQ(l.second.x() - l.first.x(), c.textWidth + c.gap) << c.name;
        EXPECT_EQ(l.fadeStops,
                  c.scrolls ? QList<double>({0, 0.04, 0.94, 1}) : QList<double>({0, 0, 1, 1}))
            << c.name;
        EXPECT_EQ(l.duration > 0, c.scrolls) << c.name;
    }
}

TEST(MarqueeLayoutTest, LoopDirectionDurationAndPhase) {
    const auto left = MarqueeLayout::make(200, 21, 252, 14, 20, false);
    EXPECT_DOUBLE_EQ(left.first.y(), 4);  // 3.5 rounds away from zero
    // 252 of text and a gap of 48 make 300, which at speed 20 takes 15 seconds. Half of that, 7.5,
    // is an offset of -150.
    EXPECT_DOUBLE_EQ(left.distance, 300);
    EXPECT_DOUBLE_EQ(left.duration, 15);
    EXPECT_DOUBLE_EQ(left.offsetAt(0), 0);
    EXPECT_DOUBLE_EQ(left.offsetAt(7.5), -150);
    EXPECT_DOUBLE_EQ(left.offsetAt(22.5), -150);  // the loop repeats
    const auto right = MarqueeLayout::make(200, 21, 100, 14, 37, true);
    EXPECT_DOUBLE_EQ(right.distance, 248);
    // Rightward runs from minus the whole distance up towards 0, so the offset starts at -248 (100
    // of text and a gap of 148) and is halfway at -124.
    EXPECT_DOUBLE_EQ(right.offsetAt(0), -248);
    EXPECT_DOUBLE_EQ(right.offsetAt(248 / 37.0 / 2), -124);
    // Speed 0 must give a duration of 0 and a fixed offset, not a division by zero.
    const auto still = MarqueeLayout::make(200, 21, 300, 14, 0, false);
    EXPECT_TRUE(still.scrolls);  // laid out to scroll, but nothing moves
    EXPECT_DOUBLE_EQ(still.duration, 0);
    EXPECT_DOUBLE_EQ(still.offsetAt(5), 0);
}

TEST(SmoothMarqueeViewTest, ColourChangeKeepsThePhase) {
    FakePlatform platform;
    QQuickWindow window;
    window.resize(200, 20);
    SmoothMarquee marquee(window.contentItem());
    marquee.setSize(QSizeF(200, 20));
    marquee.setRightward(false);
    marquee.setText(QString(200, QChar('W')));
    window.show();
    EXPECT_TRUE(marquee.scrolls());

    platform.clock.advance(3);
    marquee.setColor(Qt::red);
    // The phase comes from the clock's uptime, not from the last property change, so a rebuild for
    // a new colour lands at the same offset.
    const double expected = marquee.layout().offsetAt(platform.clock.uptime());
    // Makes sure the text has really moved; otherwise two offsets of 0 would pass as a kept phase.
    EXPECT_LT(expected, 0);
    EXPECT_DOUBLE_EQ(marquee.offset(), expected);

    marquee.setText("W");
    EXPECT_FALSE(marquee.scrolls());
    EXPECT_DOUBLE_EQ(marquee.offset(), 0);
}

TEST(SmoothMarqueeViewTest, BuildsNothingWithoutUsableWidth) {
    FakePlatform platform;
    QQuickWindow window;
    SmoothMarquee marquee(window.contentItem());
    // A width of 1 is too small to build anything, even for long text. Growing to 100 must build
    // the layout without the text being set again.
    marquee.setSize(QSizeF(1, 20));
    marquee.setText(QString(50, QChar('W')));
    EXPECT_FALSE(marquee.scrolls());
    marquee.setWidth(100);
    EXPECT_TRUE(marquee.scrolls());
}

TEST(SmoothMarqueeViewTest, DrawsTheTextWithSoftEdges) {
    FakePlatform platform;
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(200, 20);
    SmoothMarquee marquee(window.contentItem());
    marquee.setSize(QSizeF(200, 20));
    marquee.setRightward(false);
    marquee.setColor(Qt::white);
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    marquee.setFont(font);
    marquee.setText(QString(40, QChar(0x2588)));  // full blocks: the line is solid
    window.show();
    // The pixel checks below assume the loop's start, so a different offset ends the test here.
    ASSERT_DOUBLE_EQ(marquee.offset(), 0);

    const QImage image = window.grabWindow();
    // White on black makes the red channel a measure of brightness. Row 10 is the middle of the 20
    // high view.
    const auto light = [&](int x) { return qRed(image.pixel(x, 10)); };
    EXPECT_EQ(light(100), 255);
    EXPECT_LT(light(0), 40);
    EXPECT_LT(light(199), 40);
    // With a width of 200 the left fade covers 8 pixels and the right one starts at 188, so both
    // compared pairs lie inside a fade.
    EXPECT_LT(light(1), light(6));      // fading in over the left 4 %
    EXPECT_LT(light(196), light(190));  // and out over the right 6 %
}

TEST(SmoothMarqueeViewTest, TextThatFitsStandsStillWithoutFadedEdges) {
    FakePlatform platform;
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(200, 20);
    SmoothMarquee marquee(window.contentItem());
    marquee.setRightward(false);
    marquee.setColor(Qt::white);
    QFont font("DejaVu Sans");
    font.setPixelSize(15);  // a block is a fraction of a pixel wide
    marquee.setFont(font);
    marquee.setText(QString(12, QChar(0x2588)));
    // Sized by its own width, the text fills the view edge to edge.
    marquee.setSize(QSizeF(marquee.implicitWidth(), 20));
    window.show();
    EXPECT_FALSE(marquee.scrolls());

    const QImage image = window.grabWindow();
    // Index of the last column the text covers whole: a width of 110.4, for example, gives 109,
    // with column 110 partly covered.
    const int right = int(marquee.implicitWidth()) - 1;
    // The blocks end within the last pixel; every other column is lit fully.
    EXPECT_EQ(qRed(image.pixel(0, 10)), 255);
    EXPECT_EQ(qRed(image.pixel(right / 2, 10)), 255);
    EXPECT_GT(qRed(image.pixel(right - 1, 10)), 250);
}

}  // namespace
