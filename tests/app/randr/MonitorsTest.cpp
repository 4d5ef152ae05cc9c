/*
 * Changes the X display's monitors through xrandr while an application delegate observes the
 * system, and checks after each change which areas have a notch and where its panel stands. The
 * steps build on one another: each starts from the layout the one before left, so they cannot be
 * reordered or run alone. Each change is waited for twice, first in Qt's list of screens and then
 * in the delegate's controllers.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/AppDelegate.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "support/Xrandr.h"

namespace {

// The screen areas that have a notch, top to bottom, left to right.
QList<QRect> notchedAreas(const AppDelegate& delegate) {
    QList<QRect> areas;
    for (const auto& controller : delegate.controllers())
        areas.append(controller->screen().frame.toRect());
    // Sorting frees the comparison from the order of the controllers. The expected lists must
    // follow the same order: (0, 0), then (1920, 0) beside it or (0, 1080) below it.
    std::sort(areas.begin(), areas.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
    });
    return areas;
}

// Monitors as users plug, mirror and unplug them while Brimlet runs:
// one notch per distinct area, each panel at the top centre inside its
// monitor, never onto the neighbour.
TEST(MonitorsTest, OneNotchPerScreenAreaFollowsTheMonitorsAtRunTime) {
    Platform::install(std::make_unique<UserDefaults>(QString()));
    AppDelegate delegate;
    delegate.observeSystem();
    // Called just this once: later notches have to come from what the delegate observes.
    delegate.rebuildWindows();
    const QRect first(0, 0, 1920, 1080);
    const QRect beside(1920, 0, 1280, 800);
    auto settlesAt = [&](const QList<QRect>& areas) {
        return QTest::qWaitFor([&] { return notchedAreas(delegate) == areas; }, 20000);
    };
    ASSERT_TRUE(settlesAt({first}));

    struct Step {
        const char* name;
        std::function<void()> change;
        QList<QRect> areas;
        int screens;
    } const steps[] = {
        {"a 1280-wide monitor plugged in beside",
         [] {
             addMonitor("DUMMY1", {1280, 800}, {"--right-of", "DUMMY0"});
         },
         {first, beside},
         2},
        {"a third monitor mirroring it",
         [] {
             // Shares DUMMY1's area, so Qt counts three screens while two notches remain.
             addMonitor("DUMMY2", {1280, 800}, {"--same-as", "DUMMY1"});
         },
         {first, beside},
         3},
        {"the mirror unplugged",
         [] {
             xrandr({"--output", "DUMMY2", "--off"});
         },
         {first, beside},
         2},
        {"the monitor beside moved below the first",
         [] {
             xrandr({"--output", "DUMMY1", "--pos", "0x1080"});
         },
         {first, QRect(0, 1080, 1280, 800)},
         2},
        {"the monitor below unplugged",
         [] {
             xrandr({"--output", "DUMMY1", "--off"});
         },
         {first},
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The mirror steps leave the areas as they were, so settlesAt() alone would pass before
        // the change had arrived.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::screens().size() == step.screens; }, 20000));
        ASSERT_TRUE(settlesAt(step.areas)) << [&] {
            std::string areas;
            for (const QRect& area : notchedAreas(delegate))
                areas += QString("%1,%2 %3x%4; ")
                             .arg(area.x())
                             .arg(area.y())
                             .arg(area.width())
                             .arg(area.height())
                             .toStdString();
            return areas;
        }();
        for (const auto& controller : delegate.controllers()) {
            const QRect monitor = controller->screen().frame.toRect();
            const QRect panel = controller->panel()->frame();
            EXPECT_TRUE(monitor.contains(panel)) << panel.x() << "," << panel.width();
            EXPECT_EQ(panel.top(), monitor.top());
            // QRect::center() rounds to whole pixels (0 to 1919 gives 959), hence the tolerance of
            // one.
            EXPECT_NEAR(panel.center().x(), monitor.center().x(), 1);
        }
    }
}

}  // namespace
