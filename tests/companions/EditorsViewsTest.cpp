/*
 * Loads the editors' QML views and the work time model over a fake platform, and checks what they
 * show and what their buttons do. The views are found by objectName, so the names in the QML are
 * part of what these tests rely on. Several tests open the view first and change the workspace or
 * the timer afterwards, which proves that the view follows changes and does not just read its
 * values once. Clicks go through the bridge to the key thread, and the work time tests move the
 * fake clock.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <functional>

#include "companions/common/EarLUFS.h"
#include "companions/common/KeyStroke.h"
#include "companions/common/WorkTimer.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/editors/WorkTimePanelModel.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

const RunningApplication kKdenlive{"Kdenlive", "org.kde.kdenlive", 50, "kdenlive", "kdenlive"};

// The command keys under an item, in tree order, once the ones a Repeater
// replaced are gone.
QStringList keysIn(QQuickItem* within) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList keys;
    // Visits an item before its children, so the names come out in the order the keys stand in the
    // tree. It is a std::function because the lambda has to call itself.
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (item->objectName().startsWith("key-")) keys.append(item->objectName());
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    if (within) walk(within);
    return keys;
}

// Emits the clicked signal directly, with no mouse event, so neither position nor enabled state
// plays a part. A failed assertion leaves only this helper; the calling test goes on.
void click(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
}

TEST(EarLUFSTest, GreenWithinOneLuOfTheTargetAndADashForSilence) {
    // These three colours come from the function under test, so they are compared with one another
    // and not with fixed values. With the target at -14, -12.9 is 1.1 too loud and -15.1 is 1.1
    // too quiet.
    const QColor green = EarLUFS::valueColor(-14, -14);
    const QColor red = EarLUFS::valueColor(-12.9, -14);
    const QColor orange = EarLUFS::valueColor(-15.1, -14);
    EXPECT_NE(green, red);
    EXPECT_NE(green, orange);
    EXPECT_NE(red, orange);
    struct Case {
        double value;
        QColor color;
        QString text;
    };
    // Exactly 1 LU away, at -15 or -13, is still green. At -69.9 the value counts as silence: a
    // dash in faded white takes the place of the number.
    const Case cases[] = {
        {-15, green, "-15.0"},
        {-13, green, "-13.0"},
        {-3, red, "-3.0"},
        {-40, orange, "-40.0"},
        {-69.9, QColor::fromRgbF(1, 1, 1, 0.5f), "–"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EarLUFS::valueColor(c.value, -14), c.color) << c.value;
        EXPECT_EQ(EarLUFS::text(c.value), c.text);
    }
}

TEST(EditorsEarBarTest, EachEarIsOneEarWideAroundTheCutOutAndKeysTypeTheCommand) {
    FakePlatform platform;
    ViewHarness view("EditorsEarBar.qml", {600, 40}, {{"cutout", 200}});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // The middle part is the cutout plus 20, so a cutout of 200 gives 220, and the whole bar is
    // 436 wide.
    EXPECT_EQ(view.root()->implicitWidth(), 108 + 220 + 108);
    EXPECT_EQ(keysIn(view.find("leftEar")), QStringList({"key-play", "key-blade", "key-cut"}));
    EXPECT_EQ(keysIn(view.find("rightEar")), QStringList({"key-marker", "key-undo"}));
    EXPECT_EQ(view.find("lufs")->property("text").toString(), "–");

    platform.workspace.activate(kKdenlive);
    FinalCutBridge::shared().start();
    click(view.find("key-blade"));
    // The click only queues the stroke, so its events can be counted only after the key thread is
    // done.
    KeyStrokes::shared().waitForStrokes();
    EXPECT_EQ(platform.keys.events.size(), 2);  // Kdenlive's razor: X down and up
    EXPECT_EQ(platform.keys.events.front().key, 7);
}

TEST(FinalCutPadTest, ShowsAPageOfEightAndItsNumberedButtons) {
    FakePlatform platform;
    ViewHarness view("FinalCutPad.qml", {400, 140});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    // The line stands in the middle of the space under the header.
    QQuickItem* absent = view.find("absentText");
    EXPECT_TRUE(absent->isVisible());
    EXPECT_FALSE(view.find("grid")->isVisible());
    // The text's centre is mapped to the root, because its own coordinates say nothing about where
    // it stands in the pad.
    const QPointF middle = absent->mapToItem(view.root(), absent->boundingRect().center());
    const qreal headerBottom = view.find("header")->height();
    EXPECT_NEAR(middle.x(), 200, 1);
    // The free space runs from 6 below the header to the bottom at 140, and its middle is the mean
    // of those two. A header 24 high, for example, would give (30 + 140) / 2 = 85.
    EXPECT_NEAR(middle.y(), (headerBottom + 6 + 140) / 2, 1);

    // The pad is already open here, so the grid has to replace the line of text when the bridge
    // starts.
    platform.applications.install({"org.kde.kdenlive", "Kdenlive", ""});
    platform.workspace.activate(kKdenlive);
    FinalCutBridge::shared().start();
    EXPECT_TRUE(view.find("grid")->isVisible());
    EXPECT_FALSE(absent->isVisible());
    EXPECT_EQ(view.find("pageTitle")->property("text").toString(), "Montaż");
    EXPECT_EQ(keysIn(view.find("grid")),
              QStringList({"key-play", "key-blade", "key-cut", "key-marker", "key-select",
                           "key-range", "key-append", "key-undo"}));
    // Kdenlive has no range tool of its own.
    EXPECT_FALSE(view.find("key-range")->isEnabled());

    // A page button's name holds its index and whether it is the current page. After the click
    // page 2 is found under "true" and page 0 under "false".
    click(view.find("page-2-false"));
    EXPECT_EQ(view.find("pageTitle")->property("text").toString(), "Gotowe");
    EXPECT_EQ(view.countShown("page-2-true"), 1);
    EXPECT_EQ(view.countShown("page-0-false"), 1);
    EXPECT_EQ(keysIn(view.find("grid")).front(), "key-render");
}

class WorkTimePanelTest : public testing::Test {
protected:
    FakePlatform platform;
};

TEST_F(WorkTimePanelTest, ResetAsksForASecondPressWithinThreeSeconds) {
    // The log is stored before start(), which loads it. The day used as the key must be the fake
    // clock's today, or today() would not count these 600 seconds.
    Settings::editorsWorkTime.set({{"2026-12-16", QVariantMap{{"Film", 600.0}}}});
    finalCutWorkTimer().start();
    WorkTimePanelModel panel;
    EXPECT_EQ(panel.resetTitle(), "Wyzeruj");
    panel.pressReset();
    EXPECT_EQ(panel.resetTitle(), "Na pewno?");
    platform.clock.advance(2);
    panel.pressReset();  // confirmed: emptied at once
    EXPECT_EQ(panel.resetTitle(), "Wyzeruj");
    EXPECT_TRUE(finalCutWorkTimer().log().isEmpty());
    // The reset removes the stored setting as well as the log in memory, so a later start finds
    // nothing to load.
    EXPECT_FALSE(Settings::editorsWorkTime.isStored());

    // Counted from the first press, the reset was confirmed at 2 s and this press arms it again at
    // 2.5 s. The delay of the first press still ends at 3 s and puts the title back.
    platform.clock.advance(0.5);
    panel.pressReset();
    EXPECT_EQ(panel.resetTitle(), "Na pewno?");
    platform.clock.advance(0.5);  // the first press's delay runs out
    EXPECT_EQ(panel.resetTitle(), "Wyzeruj");

    // A single press and none after it erases nothing.
    Settings::editorsWorkTime.set({{"2026-12-16", QVariantMap{{"Film", 600.0}}}});
    finalCutWorkTimer().start();
    panel.pressReset();
    platform.clock.advance(3);
    EXPECT_EQ(panel.resetTitle(), "Wyzeruj");
    // 600 seconds are ten minutes, so the time survived the single press.
    EXPECT_EQ(panel.today(), "0:10");
}

// The panel is open while the log is still empty, so the time stored later must reach a view that
// already exists.
TEST_F(WorkTimePanelTest, ShowsTheThreeLargestProjectsOrTheHintOfAnEmptyWeek) {
    ViewHarness view("WorkTimePanel.qml", {380, 140});
    ASSERT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
    EXPECT_EQ(view.find("today")->property("value").toString(), "0:00");
    EXPECT_EQ(view.find("week")->property("value").toString(), "0:00");
    EXPECT_EQ(view.find("hint")->property("text").toString(),
              "Czas liczy się sam, gdy pracujesz w Kdenlive");
    EXPECT_EQ(view.find("status")->property("text").toString(), "Pauza");

    // The five projects add up to 11369 seconds, which is 3 h 9 min 29 s and is shown as 3:09 with
    // the seconds dropped. B, D and C are the largest; A with 60 and E with 30 are left out of the
    // lines but still count in the sum.
    Settings::editorsWorkTime.set(
        {{"2026-12-16",
          QVariantMap{{"A", 60.0}, {"B", 7559.0}, {"C", 120.0}, {"D", 3600.0}, {"E", 30.0}}}});
    finalCutWorkTimer().start();
    QStringList shown;
    for (QQuickItem* line : view.findAll("project"))
        shown.append(line->property("text").toString());
    EXPECT_EQ(shown, QStringList({"B", "D", "C"}));
    EXPECT_FALSE(view.find("hint")->isVisible());
    EXPECT_EQ(view.find("week")->property("value").toString(), "3:09");

    finalCutWorkTimer().setActive(true);
    EXPECT_EQ(view.find("status")->property("text").toString(), "Liczę – Kdenlive na wierzchu");
}

}  // namespace
