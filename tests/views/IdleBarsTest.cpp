/*
 * Checks the bars animation at two levels: the layout object by direct calls, and the QML item
 * that contains it. The layout derives bar width and spacing from a given size, and per-bar scales
 * from looping keyframes. The view tests then resize, recolour, show and hide the item, and drive
 * time through the fake clock, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"
#include "views/IdleBarsLayout.h"

namespace {

// Three gaps of 2 leave 46 - 6 = 40 for four bars, so each is 10 wide and starts 12 after the one
// before. The centres fall at 5, 17, 29 and 41.
TEST(IdleBarsLayoutTest, FourBarsWithGapsOfTwoFillTheWidth) {
    IdleBarsLayout bars;
    EXPECT_TRUE(bars.layout(QSizeF(46, 20)));
    EXPECT_EQ(bars.barWidth(), 10);
    EXPECT_EQ(bars.cornerRadius(), 5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bars.step() * i + bars.barWidth() / 2, 5 + 12 * i);
}

TEST(IdleBarsLayoutTest, LaysOutOnlyForANewPositiveSize) {
    IdleBarsLayout bars;
    // A rejected size must leave the built size untouched, so it still equals a default QSizeF
    // here.
    EXPECT_FALSE(bars.layout(QSizeF(0, 20)));
    EXPECT_EQ(bars.builtSize(), QSizeF());
    EXPECT_TRUE(bars.layout(QSizeF(46, 20)));
    EXPECT_FALSE(bars.layout(QSizeF(46, 20)));
    EXPECT_TRUE(bars.layout(QSizeF(46, 24)));
    // Width 4 less 6 of gaps would be negative. The size still counts as new and positive, but the
    // bar width stops at 0.
    EXPECT_TRUE(bars.layout(QSizeF(4, 24)));
    EXPECT_EQ(bars.barWidth(), 0);  // narrower than the gaps
}

TEST(IdleBarsLayoutTest, LoopsPassThroughTheirKeyframesAndCloseSmoothly) {
    for (int bar = 0; bar < 4; ++bar) {
        const QList<double>& values = IdleBarsLayout::keyframes(bar);
        ASSERT_EQ(values.size(), 7);
        EXPECT_EQ(values.first(), values.last());
        // Seven values span six equal intervals, so value k sits at phase k/6.
        for (int k = 0; k < values.size(); ++k)
            EXPECT_NEAR(IdleBarsLayout::scaleAt(bar, k / 6.0), values[k], 1e-9);
        // The slope into the loop's end equals the slope out of its start.
        const double h = 1e-6;
        EXPECT_NEAR((IdleBarsLayout::scaleAt(bar, h) - IdleBarsLayout::scaleAt(bar, 0)) / h,
                    (IdleBarsLayout::scaleAt(bar, 1) - IdleBarsLayout::scaleAt(bar, 1 - h)) / h,
                    1e-3);
    }
    EXPECT_DOUBLE_EQ(IdleBarsLayout::duration(0), 1.6);
    EXPECT_DOUBLE_EQ(IdleBarsLayout::duration(3), 2.29);
}

TEST(IdleBarsViewTest, PlacesFourBarsInTheColourAndRecoloursThem) {
    ViewHarness view("IdleBars.qml", QSize(46, 20), {{"color", QColor(Qt::red)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    for (int i = 0; i < 4; ++i) {
        QQuickItem* bar = view.find(QString("bar%1").arg(i));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->x(), 12 * i);
        EXPECT_EQ(bar->width(), 10);
        EXPECT_EQ(bar->height(), 20);
        EXPECT_EQ(bar->property("color").value<QColor>(), QColor(Qt::red));
    }
    view.set("color", QColor(Qt::blue));
    EXPECT_EQ(view.find("bar2")->property("color").value<QColor>(), QColor(Qt::blue));

    // 58 - 6 = 52 gives bars of 13 and a step of 15, so the last starts at 3 * 15 = 45.
    view.root()->setWidth(58);
    QQuickItem* last = view.find("bar3");
    EXPECT_EQ(last->x(), 45);
    EXPECT_EQ(last->width(), 13);
}

TEST(IdleBarsViewTest, PulsesAtTheLevelRateOnlyWhileShown) {
    FakePlatform platform;
    ViewHarness view("IdleBars.qml", QSize(46, 20));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    auto* bars = view.root()->findChild<IdleBarsLayout*>();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
    EXPECT_DOUBLE_EQ(bars->scales()[0], IdleBarsLayout::scaleAt(0, 0));

    QSignalSpy steps(bars, &IdleBarsLayout::scalesChanged);
    platform.clock.advance(0.5);
    // Twelve steps in half a second is a rate of 24 a second.
    EXPECT_EQ(steps.count(), 12);
    for (int bar = 0; bar < 4; ++bar)
        EXPECT_NEAR(bars->scales()[bar],
                    IdleBarsLayout::scaleAt(bar, 0.5 / IdleBarsLayout::duration(bar)), 1e-6);

    view.root()->setVisible(false);
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    view.root()->setVisible(true);
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
}

}  // namespace
