/*
 * Checks the focus timer's view against the service behind it: clicks go in through named QML
 * buttons, and results are read from QML properties, the shared PomodoroService, the stored
 * defaults or a separate model. Time moves only when a test advances the fake clock, so the
 * remaining times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "core/Skin.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/FocusWidgetModel.h"
#include "widgets/PomodoroService.h"

namespace {

class FocusWidgetTest : public ::testing::Test {
protected:
    // The view is built here and not in a constructor because ASSERT_TRUE returns from the
    // function on failure, which a constructor does not allow; a failed load then skips the test
    // body.
    void SetUp() override {
        view = std::make_unique<ViewHarness>("FocusWidget.qml", QSize(180, 150));
        ASSERT_TRUE(view->root()) << view->errors().toStdString();
    }

    QString text(const char* name) { return view->find(name)->property("text").toString(); }
    // Invokes the button's clicked signal directly, so layout, hover and hit testing play no part
    // in these tests.
    void click(const char* name) { QMetaObject::invokeMethod(view->find(name), "clicked"); }
    double progress() { return view->find("ring")->property("progress").toDouble(); }

    FakePlatform platform;
    // Declared after platform, so it is destroyed first and the view never outlives the fakes it
    // was built on.
    std::unique_ptr<ViewHarness> view;
};

TEST_F(FocusWidgetTest, FreshTimerShowsAFullStoppedWorkPhase) {
    EXPECT_EQ(text("remaining"), "25:00");
    EXPECT_EQ(text("startButton"), "Uruchom");
    EXPECT_EQ(view->find("startButton")->property("symbol").toString(), "play.fill");
    EXPECT_EQ(text("minutes"), "25′");
    EXPECT_TRUE(view->find("workButton")->property("selected").toBool());
    EXPECT_DOUBLE_EQ(progress(), 1);
}

TEST_F(FocusWidgetTest, StartAndPauseFromTheStartButton) {
    click("startButton");
    EXPECT_TRUE(PomodoroService::shared().running());
    EXPECT_EQ(text("startButton"), "Pauza");
    EXPECT_EQ(view->find("startButton")->property("symbol").toString(), "pause.fill");
    platform.clock.advance(60);
    EXPECT_EQ(text("remaining"), "24:00");
    click("startButton");
    EXPECT_FALSE(PomodoroService::shared().running());
    EXPECT_EQ(text("startButton"), "Uruchom");
}

TEST_F(FocusWidgetTest, MinuteButtonsStepByFiveAndRefillTheStoppedTimer) {
    click("shorterButton");
    EXPECT_EQ(text("minutes"), "20′");
    EXPECT_EQ(text("remaining"), "20:00");
    // The length goes 25, 20, 25, 30, so two steps up from 20 must leave 30 both on screen and in
    // the defaults.
    click("longerButton");
    click("longerButton");
    EXPECT_EQ(text("minutes"), "30′");
    EXPECT_EQ(platform.defaults.intValue("pomodoro.work"), 30);
}

TEST_F(FocusWidgetTest, PhaseButtonsStopAndRefillEvenTheCurrentPhase) {
    click("restButton");
    EXPECT_EQ(text("remaining"), "5:00");
    EXPECT_TRUE(view->find("restButton")->property("selected").toBool());
    EXPECT_FALSE(view->find("workButton")->property("selected").toBool());
    click("startButton");
    platform.clock.advance(150);
    // 150 s of a 300 s break leave half. The model made here is a new one, so the progress must
    // come from the shared service and not from the view's own model.
    EXPECT_NEAR(FocusWidgetModel().progress(), 0.5, 1e-9);
    click("restButton");
    EXPECT_FALSE(PomodoroService::shared().running());
    EXPECT_EQ(text("remaining"), "5:00");
    click("startButton");
    // Reset leaves the running break for a full work phase, unlike the rest button, which refills
    // the break itself.
    click("resetButton");
    EXPECT_FALSE(PomodoroService::shared().running());
    EXPECT_EQ(text("remaining"), "25:00");
}

TEST_F(FocusWidgetTest, PhasesTakeTheSkinsAccentAndSecondColour) {
    const auto skin = Skin::current();
    EXPECT_EQ(FocusWidgetModel::colorFor(PomodoroService::Phase::Work), Skin::accentColor(skin));
    EXPECT_EQ(FocusWidgetModel::colorFor(PomodoroService::Phase::Rest), Skin::secondColor(skin));
    FocusWidgetModel model;
    EXPECT_EQ(model.phaseColor(), Skin::accentColor(skin));
    // The model already exists when the phase changes, so its colour has to follow the service and
    // not be fixed at construction.
    PomodoroService::shared().reset(PomodoroService::Phase::Rest);
    EXPECT_EQ(model.phaseColor(), Skin::secondColor(skin));
}

}  // namespace
