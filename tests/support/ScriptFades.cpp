/*
 * Measures how brightly the prompter's script is drawn on each row of its area. With animations
 * and clock under the test's control, it scrolls the script to where text runs past both ends,
 * grabs the window once without the script, then repeatedly with it while the text moves by about
 * one line. The brightest difference per row gives the fade at top and foot, and pixels changed
 * elsewhere count as spilling out.
 */
#include "support/ScriptFades.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <algorithm>
#include <numeric>

#include "fakes/FakePlatform.h"
#include "mirror/PrompterViewModel.h"
#include "notch/NotchSizes.h"
#include "platform/UserDefaults.h"
#include "support/LaidOutTexts.h"
#include "support/LayoutContent.h"
#include "support/LayoutTable.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

// The mean of `rows` from `from` to `to` (fractions of their number).
double meanOf(const QList<int>& rows, double from, double to) {
    // Bounds are cut to whole rows: of 200 rows, 0 to 0.08 takes rows 0 to 15. The range must hold
    // at least one row, as its length is the divisor.
    const auto first = rows.begin() + qsizetype(from * rows.size());
    const auto last = rows.begin() + qsizetype(to * rows.size());
    return std::accumulate(first, last, 0.0) / double(last - first);
}

}  // namespace

void expectScriptFadesAtBothEnds(QSGRendererInterface::GraphicsApi api) {
    SteppedAnimations animations;
    FakePlatform platform;
    platform.defaults.setValue("prompter.text", layout::content::summary());
    NotchState state(layout::screens().first().geometry);
    state.setTab(NotchState::Tab::Prompter);
    state.setIsExpanded(true);
    platform.clock.advance(1);
    ViewHarness view("NotchRootView.qml", NotchSizes(state).panelSize().toSize(),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    ASSERT_EQ(view.root()->window()->rendererInterface()->graphicsApi(), api);
    animations.step(1500, 50);
    auto* prompter = view.root()->findChild<PrompterViewModel*>();
    ASSERT_NE(prompter, nullptr);
    prompter->togglePlay();
    // Halfway down: the script runs past both ends of the area.
    for (int i = 0; i < 240; ++i) prompter->tick();
    QQuickItem* script = shownItem(view, "script");
    ASSERT_NE(script, nullptr);
    // Negative top padding puts the text's start above the area; the next check puts its end below
    // the foot.
    ASSERT_LT(script->property("topPadding").toDouble(), 0);
    ASSERT_GT(
        script->property("topPadding").toDouble() + script->property("contentHeight").toDouble(),
        script->height());

    // Rounded outward, so a pixel the area covers in part counts as inside.
    const QRect area = sceneRect(script).toAlignedRect();
    script->setVisible(false);
    const QImage without = view.grab();
    script->setVisible(true);
    // What the script adds to each row of the area at its brightest, over
    // one line's height of scrolling: the gaps between lines pass every row.
    QList<int> brightest(area.height(), 0);
    int outside = 0;
    const double pitch = script->property("lineHeight").toDouble();
    // Each pass counts three ticks of speed() / 60, matching the ticks at its end: at speed 60 and
    // pitch 30, that is 3 a pass and 10 passes.
    for (double moved = 0; moved < pitch; moved += prompter->speed() / 60 * 3) {
        const QImage with = view.grab();
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                const int added = qGray(with.pixel(x, y)) - qGray(without.pixel(x, y));
                if (!area.contains(x, y)) {
                    // Compares whole colours, so a change that leaves the grey level alone counts
                    // too.
                    outside += with.pixel(x, y) != without.pixel(x, y);
                    continue;
                }
                int& row = brightest[y - area.top()];
                row = std::max(row, added);
            }
        for (int i = 0; i < 3; ++i) prompter->tick();
    }

    EXPECT_EQ(outside, 0) << "the script paints outside its area " << area.x() << "," << area.y()
                          << " " << area.width() << "x" << area.height();
    const double top = meanOf(brightest, 0, 0.08);
    const double middle = meanOf(brightest, 0.3, 0.65);
    const double foot = meanOf(brightest, 0.9, 1);
    EXPECT_GT(middle, 180);
    // Faint, not gone: the text reaches both ends of the area.
    EXPECT_GT(top, 5);
    EXPECT_GT(foot, 5);
    // With a middle of 200, each end must lie above 5 and below 100.
    EXPECT_LT(top, middle / 2);
    EXPECT_LT(foot, middle / 2);
    EXPECT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
}
