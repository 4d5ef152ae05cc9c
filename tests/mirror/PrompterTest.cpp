/*
 * Tests a script that scrolls by itself, first through the view model alone and then through the
 * QML view. The text, speed and type size live in settings shared between models, while each model
 * keeps its own offset and pins the notch state it was given while it runs. A tick moves the
 * script by a sixtieth of its speed per second; tests either call it directly or advance the fake
 * clock. The text height decides where the run ends: the model tests set it by hand, the view
 * measures it.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <cmath>
#include <memory>

#include "core/NotchState.h"
#include "core/Settings.h"
#include "fakes/FakePlatform.h"
#include "mirror/PrompterViewModel.h"
#include "support/PopupTexts.h"
#include "support/QtPrinters.h"
#include "support/ScriptFades.h"
#include "support/ViewHarness.h"

namespace {

class PrompterTest : public ::testing::Test {
protected:
    PrompterTest() { prompter.setNotchState(&state); }

    // Plays a script 100 points high from the top.
    void playScript() {
        Settings::prompterText.set("Dzień dobry.\nZaczynamy.");
        // No view measures the text here, so the height is given by hand; it has to be known
        // before ticks can tell where the script ends.
        prompter.setTextHeight(100);
        prompter.togglePlay();
    }
    // Steps the script without moving the clock, so the timer adds no ticks of its own and the
    // offsets come out exact.
    void tick(int times) {
        for (int i = 0; i < times; ++i) prompter.tick();
    }

    // A model unpins its notch when it is destroyed, so it is declared after the notch state and
    // goes first.
    FakePlatform platform;
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    PrompterViewModel prompter;
};

TEST_F(PrompterTest, EmptyScriptDoesNotPlay) {
    // With nothing to read, play is refused: the editor stays open and the notch is not pinned.
    prompter.togglePlay();
    EXPECT_TRUE(prompter.editing());
    EXPECT_FALSE(prompter.running());
    EXPECT_FALSE(state.pinned());
    // A script of spaces is a script.
    Settings::prompterText.set("   ");
    prompter.togglePlay();
    EXPECT_TRUE(prompter.running());
}

TEST_F(PrompterTest, ReadoutsAndStepsStayWithinTheLimits) {
    EXPECT_EQ(prompter.speedText(), "1.0×");
    EXPECT_EQ(prompter.fontSizeText(), "18");
    struct Case {
        double speed;
        double delta;
        double expected;
        const char* readout;
    };
    // Speeds are kept within 10 and 160: 15 − 15 gives 10, not 0, and 155 + 15 gives 160. The
    // readout is the speed divided by 30 to one decimal, so 10 reads 0.3× and 160 reads 5.3×.
    for (const Case& c :
         {Case{30, -15, 15, "0.5×"}, Case{15, -15, 10, "0.3×"}, Case{10, -15, 10, "0.3×"},
          Case{150, 15, 160, "5.3×"}, Case{155, 15, 160, "5.3×"}}) {
        Settings::prompterSpeed.set(c.speed);
        prompter.adjustSpeed(c.delta);
        EXPECT_EQ(Settings::prompterSpeed.value(), c.expected) << c.speed << c.delta;
        EXPECT_EQ(prompter.speedText(), c.readout) << c.speed << c.delta;
    }
    struct SizeCase {
        double size;
        double delta;
        double expected;
    };
    // Type sizes are kept within 12 and 40, so 13 − 2 gives 12 and 39 + 2 gives 40.
    for (const SizeCase& c : {SizeCase{18, 2, 20}, SizeCase{13, -2, 12}, SizeCase{12, -2, 12},
                              SizeCase{39, 2, 40}, SizeCase{40, 2, 40}}) {
        Settings::prompterFontSize.set(c.size);
        prompter.adjustFontSize(c.delta);
        EXPECT_EQ(Settings::prompterFontSize.value(), c.expected) << c.size << c.delta;
    }
    // A stored value out of range reads within it.
    Settings::prompterSpeed.set(500);
    EXPECT_EQ(prompter.speed(), 160);
}

TEST_F(PrompterTest, RunningScriptStopsOnceItHasLeftTheArea) {
    playScript();
    EXPECT_FALSE(prompter.editing());
    EXPECT_TRUE(prompter.running());
    EXPECT_TRUE(state.pinned());
    EXPECT_EQ(prompter.playSymbol(), "pause.fill");
    EXPECT_EQ(prompter.playHelp(), "Pauza");

    // 30 points a second, half a point a tick: 120 is not past 100 + 20 yet.
    tick(240);
    EXPECT_DOUBLE_EQ(prompter.offset(), 120);
    EXPECT_TRUE(prompter.running());
    // The limit itself still counts as running; the 241st tick goes past it, which stops the
    // script and releases the notch. The offset stays where it ended until play is pressed again.
    tick(1);
    EXPECT_DOUBLE_EQ(prompter.offset(), 120.5);
    EXPECT_FALSE(prompter.running());
    EXPECT_FALSE(state.pinned());
    EXPECT_EQ(prompter.playSymbol(), "play.fill");

    // Playing again starts from the top.
    prompter.togglePlay();
    EXPECT_DOUBLE_EQ(prompter.offset(), 0);
    EXPECT_TRUE(prompter.running());
}

TEST_F(PrompterTest, TicksComeFromTheClockOnlyWhileRunning) {
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    playScript();
    EXPECT_EQ(platform.clock.activeTimerCount(), 1);
    platform.clock.advance(1.0);
    // One second at the default speed is 30 points. The tolerance is a little over one tick of
    // 0.5, as the timer may fire once more or less within the second.
    EXPECT_NEAR(prompter.offset(), 30, 0.6);
    prompter.togglePlay();
    EXPECT_EQ(platform.clock.activeTimerCount(), 0);
    const double paused = prompter.offset();
    platform.clock.advance(1.0);
    EXPECT_EQ(prompter.offset(), paused);
    EXPECT_FALSE(state.pinned());

    // Pausing keeps the place; playing goes on from it.
    prompter.togglePlay();
    // Two ticks add one point to the paused offset, which shows that play resumed there.
    tick(2);
    EXPECT_DOUBLE_EQ(prompter.offset(), paused + 1);
}

TEST_F(PrompterTest, EditButtonStopsAndKeepsThePlace) {
    playScript();
    tick(10);
    prompter.toggleEdit();
    EXPECT_TRUE(prompter.editing());
    EXPECT_FALSE(prompter.running());
    EXPECT_FALSE(state.pinned());
    EXPECT_EQ(prompter.editSymbol(), "checkmark");
    // Leaving the editor does not start the script again; the 5 points from ten ticks are kept for
    // the next play.
    prompter.toggleEdit();
    EXPECT_FALSE(prompter.editing());
    EXPECT_FALSE(prompter.running());
    EXPECT_EQ(prompter.editSymbol(), "pencil");
    EXPECT_DOUBLE_EQ(prompter.offset(), 5);
}

TEST_F(PrompterTest, RestartKeepsRunningFromTheTop) {
    playScript();
    tick(10);
    // Unlike pausing, a restart touches only the place: the script keeps running and the notch
    // stays pinned.
    prompter.restart();
    EXPECT_DOUBLE_EQ(prompter.offset(), 0);
    EXPECT_TRUE(prompter.running());
    EXPECT_TRUE(state.pinned());
}

TEST_F(PrompterTest, ShorterScriptAfterASmallerTypePlaysFromTheTop) {
    playScript();
    tick(160);  // 80 points
    prompter.togglePlay();
    // At 80 points the script is past its new height of 70, though not past 70 + 20, where a
    // running one would stop. Playing still begins from the top.
    prompter.setTextHeight(70);
    prompter.togglePlay();
    EXPECT_DOUBLE_EQ(prompter.offset(), 0);
}

TEST_F(PrompterTest, GoingAwayOrCollapsingUnpinsItsOwnNotchOnly) {
    NotchState other{NotchState::Geometry{QSizeF(185, 32), true}};
    auto second = std::make_unique<PrompterViewModel>();
    second->setNotchState(&other);
    playScript();
    second->togglePlay();  // the script is shared
    EXPECT_TRUE(other.pinned());
    EXPECT_TRUE(state.pinned());

    // Destroying a running model has to release the notch it pinned, and only that one.
    second.reset();
    EXPECT_FALSE(other.pinned());
    EXPECT_TRUE(state.pinned());

    // The notch has to be open before it can collapse; the collapse is what stops the script.
    state.setIsExpanded(true);
    state.setIsExpanded(false);
    EXPECT_FALSE(prompter.running());
    EXPECT_FALSE(state.pinned());
}

TEST_F(PrompterTest, ViewShowsTheScriptAsPlainTextScrollingUp) {
    ViewHarness view("PrompterView.qml", {560, 140}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    EXPECT_TRUE(view.find("emptyHint")->isVisible());
    EXPECT_EQ(view.find("speedReadout")->property("text"), "1.0×");
    EXPECT_EQ(view.find("sizeReadout")->property("text"), "18");

    // Shown as rich text, the tags would vanish; as plain text they stay in the first of the three
    // lines.
    Settings::prompterText.set("<b>Raz</b>\ndwa\ntrzy");
    EXPECT_FALSE(view.find("emptyHint")->isVisible());
    QMetaObject::invokeMethod(view.find("playButton"), "clicked");
    EXPECT_TRUE(state.pinned());
    QQuickItem* script = view.find("script");
    EXPECT_TRUE(script->isVisible());
    EXPECT_FALSE(view.find("editor")->isVisible());
    // Three lines of the markup's own characters, each as high as the type
    // and its spacing, measured for the scroll's end.
    const double pitch = script->property("lineHeight").toDouble();
    EXPECT_GT(pitch, 18 * 1.28);
    EXPECT_DOUBLE_EQ(script->property("contentHeight").toDouble(), 3 * pitch);
    // The model has to hold the same height as the text drawn, since it decides from it when the
    // script has scrolled away.
    EXPECT_DOUBLE_EQ(view.root()->findChild<PrompterViewModel*>()->textHeight(), 3 * pitch);
    // The script scrolls by shrinking its top padding: 44 at the top, and 44 − 15 = 29 after half
    // a second at 30 points a second.
    EXPECT_DOUBLE_EQ(script->property("topPadding").toDouble(), 44);
    platform.clock.advance(0.5);
    EXPECT_NEAR(script->property("topPadding").toDouble(), 44 - 15, 0.6);
    // The script shows in the middle of the area, between its fades.
    const QImage picture = view.grab(script);
    // Counts bright pixels in the middle third of the height only, away from the fades. A few
    // could be stray, so more than 20 are asked for.
    int lit = 0;
    for (int y = picture.height() / 3; y < picture.height() * 2 / 3; ++y)
        for (int x = 0; x < picture.width(); ++x) lit += qGray(picture.pixel(x, y)) > 160;
    EXPECT_GT(lit, 20);

    // One click adds 15 to the speed, and 45 / 30 reads 1.5×; the type grows by 2.
    QMetaObject::invokeMethod(view.find("fasterButton"), "clicked");
    EXPECT_EQ(view.find("speedReadout")->property("text"), "1.5×");
    QMetaObject::invokeMethod(view.find("largerButton"), "clicked");
    EXPECT_EQ(view.find("sizeReadout")->property("text"), "20");
    QMetaObject::invokeMethod(view.find("editButton"), "clicked");
    EXPECT_FALSE(state.pinned());
    EXPECT_TRUE(view.find("editor")->isVisible());
}

// The measured height follows the script, its type and the area's width
// while it is read; behind the editor it keeps the last one until the
// script shows again.
TEST_F(PrompterTest, MeasuredHeightFollowsTheScriptWhileItIsRead) {
    Settings::prompterText.set("Raz\ndwa\ntrzy");
    ViewHarness view("PrompterView.qml", {560, 140}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    auto* shown = view.root()->findChild<PrompterViewModel*>();
    QQuickItem* script = view.find("script");
    // Read anew at each call, because the line height changes with the type size.
    const auto pitch = [&] { return script->property("lineHeight").toDouble(); };
    shown->togglePlay();
    EXPECT_DOUBLE_EQ(shown->textHeight(), 3 * pitch());

    const double before = pitch();
    shown->adjustFontSize(4);
    EXPECT_GT(pitch(), before);
    EXPECT_DOUBLE_EQ(shown->textHeight(), 3 * pitch());

    shown->toggleEdit();
    Settings::prompterText.set("Raz\ndwa\ntrzy\ncztery\npięć");
    // The script now has five lines, but the editor covers it, so the height stays at the three
    // lines measured before.
    EXPECT_DOUBLE_EQ(shown->textHeight(), 3 * pitch());
    shown->toggleEdit();
    EXPECT_DOUBLE_EQ(shown->textHeight(), 5 * pitch());

    // A line too long for a narrower area wraps onto more lines.
    Settings::prompterText.set(QString("słowo ").repeated(12).trimmed());
    // The width is still 560 here, so this is the height to compare the narrower area with.
    const double wide = shown->textHeight();
    view.root()->setWidth(300);
    EXPECT_GT(shown->textHeight(), wide);
    // The height has to be a whole number of lines. std::remainder measures to the nearest
    // multiple, so a tiny shortfall also comes out near 0, where fmod would give almost a full
    // line.
    EXPECT_NEAR(std::remainder(shown->textHeight(), pitch()), 0, 1e-6);
}

// The tooltip says what a click will do, also when the click came before
// the tooltip's delay was over and while the pointer stays on the button.
TEST_F(PrompterTest, PlayButtonTooltipFollowsTheButton) {
    Settings::prompterText.set("Raz");
    ViewHarness view("PrompterView.qml", {560, 140}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    QQuickItem* play = view.find("playButton");
    pointAndClick(play);
    ASSERT_TRUE(state.pinned());
    EXPECT_TRUE(popupTextsBecome(play->window(), {"Pauza"}))
        << shownPopupTexts(play->window()).join(", ").toStdString();

    // The pointer has not left the button, so the tooltip has to change its text in place once the
    // script is paused.
    pointAndClick(play);
    ASSERT_FALSE(state.pinned());
    EXPECT_TRUE(popupTextsBecome(play->window(), {"Odtwórz"}))
        << shownPopupTexts(play->window()).join(", ").toStdString();
}

TEST(PrompterFades, TheScriptFadesAtBothEndsOfItsArea) {
    // Qt Quick's software renderer does not run shader effects, so a fade that relied on one would
    // not show here.
    expectScriptFadesAtBothEnds(QSGRendererInterface::Software);
}

}  // namespace
