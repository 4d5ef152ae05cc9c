/*
 * These tests drive the quick tools (keep awake, area screenshot, text capture, colour picker,
 * mute, screen recording) through the shared controls object and a fake platform. A test starts a
 * tool, plays the system's answer through the matching fake, and checks the tool's state, the
 * pasteboard and the activity currently shown. Time moves only when the fake clock is advanced, so
 * deadlines are tested at their exact edge. Text recognition is the exception: its result arrives
 * through the real event loop and has to be waited for.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <functional>

#include "activities/ActivityCenter.h"
#include "activities/ScreenshotWatcher.h"
#include "activities/VolumeService.h"
#include "core/SystemColors.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "widgets/QuickControls.h"

namespace {

using Awake = QuickControls::Awake;

class QuickControlsTest : public ::testing::Test {
protected:
    QuickControls& controls() { return QuickControls::shared(); }
    // Returns a reference to the live value, so a later call sees whatever activity has replaced
    // the earlier one.
    const std::optional<Activity>& shown() { return ActivityCenter::shared().current(); }
    // With nothing on the pasteboard this gives an empty string, so a failed copy shows up as a
    // mismatch and not as a null dereference.
    QString pasteboardText() {
        return platform.pasteboard.current() ? platform.pasteboard.current()->text() : "";
    }

    // What a selected area shows.
    static QImage picture() {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    // Selects an area whose picture reads as `text`, and waits for the result.
    void readText(const QString& text) {
        platform.textRecognizer.text = text;
        controls().captureText();
        QSignalSpy done(&controls(), &QuickControls::readingTextChanged);
        platform.screenCapture.answerPicture(picture());
        ASSERT_TRUE(done.wait(5000));
        EXPECT_FALSE(controls().readingText());
    }

    FakePlatform platform;
};

TEST_F(QuickControlsTest, KeepAwakeCyclesThroughItsModesHoldingOneAssertion) {
    // Other parts may have timers of their own, so later counts are compared with this starting
    // value and not with zero.
    const int timers = platform.clock.activeTimerCount();
    controls().setAwake(Awake::Hour);
    EXPECT_EQ(platform.powerAssertions.held.values(), QStringList{"Brimlet: nie usypiaj"});
    EXPECT_EQ(controls().awakeUntil(), platform.clock.now().addSecs(3600));
    EXPECT_EQ(platform.clock.activeTimerCount(), timers + 1);
    // The id is kept to show that the next mode takes a new assertion and lets this one go.
    const quint32 hourAssertion = platform.powerAssertions.lastId;

    controls().setAwake(Awake::Always);
    // This mode has no end, so the timer of the hour must be gone, or it would switch the mode off
    // later.
    EXPECT_EQ(platform.clock.activeTimerCount(), timers);
    EXPECT_EQ(controls().awakeUntil(), std::nullopt);
    EXPECT_EQ(platform.powerAssertions.held.size(), 1);
    EXPECT_FALSE(platform.powerAssertions.held.contains(hourAssertion));

    controls().setAwake(Awake::Off);
    EXPECT_TRUE(platform.powerAssertions.held.isEmpty());
    EXPECT_EQ(platform.clock.activeTimerCount(), timers);
}

TEST_F(QuickControlsTest, TheHourRunsOut) {
    controls().setAwake(Awake::Hour);
    // 3599 s is one second short of the hour; the next advance reaches exactly 3600 s.
    platform.clock.advance(3599);
    EXPECT_EQ(controls().awake(), Awake::Hour);
    platform.clock.advance(1);
    EXPECT_EQ(controls().awake(), Awake::Off);
    EXPECT_TRUE(platform.powerAssertions.held.isEmpty());
}

TEST_F(QuickControlsTest, ARefusedKeepAwakeTurnsTheTileOffAndSaysWhy) {
    controls().setAwake(Awake::Hour);
    // The refusal comes after setAwake has already returned with the mode on, so the mode has to
    // be taken back.
    platform.powerAssertions.refuseLast();
    EXPECT_EQ(controls().awake(), Awake::Off);
    EXPECT_EQ(controls().awakeUntil(), std::nullopt);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Nie można utrzymać ekranu");
    EXPECT_EQ(shown()->value, "Brak wygaszacza do wstrzymania");

    // A late refusal of a mode the user already left changes nothing.
    ActivityCenter::shared().show(Activity("timer", "inna", "", Qt::white), 1);
    controls().setAwake(Awake::Hour);
    // Both ids are noted because switching to Always replaces the hour's assertion. The refusal
    // below then names one that is no longer in use, and the unrelated activity must stay on show.
    const quint32 hour = platform.powerAssertions.lastId;
    controls().setAwake(Awake::Always);
    const quint32 always = platform.powerAssertions.lastId;
    platform.powerAssertions.refuse(hour);
    EXPECT_EQ(controls().awake(), Awake::Always);
    EXPECT_TRUE(platform.powerAssertions.held.contains(always));
    EXPECT_EQ(shown()->title, "inna");
}

TEST_F(QuickControlsTest, AnAreaCaptureThisDesktopCannotMakeSaysWhy) {
    auto& capture = platform.screenCapture;
    // An empty answer with a reason means the desktop cannot do it and is reported. An empty
    // answer without a reason is a cancelled selection, which other tests expect to pass in
    // silence.
    const struct {
        std::function<void()> tap;
        std::function<void()> refuse;
        const char* title;
    } cases[] = {
        {[&] { controls().screenshotArea(); },
         [&] { capture.answerArea(std::nullopt, "Brak serwera X"); }, "Zrzut niedostępny"},
        {[&] { controls().captureText(); }, [&] { capture.answerPicture({}, "Brak serwera X"); },
         "Odczyt tekstu niedostępny"}};
    for (const auto& c : cases) {
        c.tap();
        c.refuse();
        // The activity from the first case may still be showing during the second, so it is the
        // title that proves the new refusal was announced.
        ASSERT_TRUE(shown()) << c.title;
        EXPECT_EQ(shown()->title, c.title);
        EXPECT_EQ(shown()->value, "Brak serwera X");
        EXPECT_EQ(shown()->tint, SystemColors::orange());
        EXPECT_FALSE(controls().readingText());
    }
}

TEST_F(QuickControlsTest, ShortensRecognisedTextForTheActivity) {
    const QString fortyOne = QString(40, 'a') + 'b';
    const QString accented = QString("e\u0301").repeated(41);  // 41 characters of two code points
    // The limit is 40 characters as a reader counts them, and a newline becomes a space before the
    // cut. For 39 letters, a newline and "bc" (42 characters), the space is the 40th, so the
    // result is 39 letters, a space and the ellipsis. Exactly 40 characters stay uncut.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {fortyOne, QString(40, 'a') + "…"},
        {QString(40, 'a'), QString(40, 'a')},
        {"jeden\ndwa\ntrzy", "jeden dwa trzy"},
        {QString(39, 'a') + "\nbc", QString(39, 'a') + " …"},
        {accented, QString("e\u0301").repeated(40) + "…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickControls::shortened(c.text), c.shown) << c.text.toStdString();
}

TEST_F(QuickControlsTest, ColourTextRoundsHalvesUp) {
    // Each channel is scaled to 255 and rounded to the nearest whole number. 0.5 gives 127.5,
    // which becomes 128 or 80 in hex; 0.2 gives 51 or 33; 0.998 gives 254.49, which becomes FE;
    // 0.002 gives 0.51, which becomes 01.
    const struct {
        QColor color;
        const char* hex;
    } cases[] = {{QColor::fromRgbF(1, 0, 0), "#FF0000"},
                 {QColor::fromRgbF(0.5f, 0.2f, 1), "#8033FF"},
                 {QColor::fromRgbF(0.998f, 0.002f, 0.0f), "#FE0100"}};
    for (const auto& c : cases) EXPECT_EQ(QuickControls::hexText(c.color), c.hex) << c.hex;
}

TEST_F(QuickControlsTest, ReadTextGoesToThePasteboardWhole) {
    // At 42 characters this is over the display limit and has a newline in it, so the copied text
    // and the shortened one must differ.
    const QString text = QString(39, 'x') + "\nyz";
    readText(text);
    EXPECT_EQ(pasteboardText(), text);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Tekst skopiowany");
    EXPECT_EQ(shown()->value, QString(39, 'x') + " …");
    EXPECT_EQ(shown()->icon, "text.viewfinder");
    EXPECT_EQ(shown()->tint, SystemColors::mint());
    EXPECT_FALSE(platform.textRecognizer.seen.isNull());
    // 3.5 s is enough for the announcement to go away by itself.
    platform.clock.advance(3.5);
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(QuickControlsTest, NoTextLeavesThePictureOnThePasteboard) {
    // Empty recognised text is a result, not a cancel: it is announced, and the picture is copied
    // in place of the text.
    readText("");
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Nie znaleziono tekstu");
    EXPECT_EQ(shown()->value, "");
    EXPECT_EQ(shown()->tint, SystemColors::orange());
    ASSERT_TRUE(platform.pasteboard.current());
    EXPECT_TRUE(platform.pasteboard.current()->hasImage());
}

TEST_F(QuickControlsTest, ASecondTapWhileReadingDoesNothing) {
    controls().captureText();
    EXPECT_TRUE(controls().readingText());
    controls().captureText();
    // A single request shows that the second tap neither restarted the selection nor queued
    // another.
    EXPECT_EQ(platform.screenCapture.pictureRequests, 1);
}

TEST_F(QuickControlsTest, SelectionEndsSilentlyWhenCancelledOrAfterFortyFiveSeconds) {
    controls().captureText();
    // A null picture with no reason stands for the user cancelling the selection.
    platform.screenCapture.answerPicture({});
    EXPECT_FALSE(controls().readingText());

    controls().captureText();
    // 44.9 s and then 0.1 s put the two checks on either side of the 45 s limit.
    platform.clock.advance(44.9);
    EXPECT_TRUE(controls().readingText());
    platform.clock.advance(0.1);
    EXPECT_FALSE(controls().readingText());
    // The recogniser is given text so that, if the late picture were still read, the result would
    // show in the checks below.
    platform.textRecognizer.text = "za późno";
    platform.screenCapture.answerPicture(picture());
    // Runs anything the late answer may have queued, so the checks below do not pass merely
    // because they came too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), std::nullopt);
    EXPECT_EQ(platform.pasteboard.writes, 0);
}

// A recogniser that does not answer leaves the tile free 45 s after the
// selection, and its late text is dropped.
TEST_F(QuickControlsTest, RecognitionThatDoesNotAnswerEndsAtItsDeadline) {
    platform.textRecognizer.text = "za późno";
    controls().captureText();
    // The selection takes 40 of its 45 s. Reading is still on 44.9 s after the picture arrives,
    // 84.9 s after the tap, so recognition has a deadline of its own that starts with the picture.
    platform.clock.advance(40);
    {
        // Holding the fake's mutex keeps the recogniser from answering. The lock lasts to the end
        // of this block, past the deadline, and only then can the late result come through.
        QMutexLocker stuck(&platform.textRecognizer.mutex);
        platform.screenCapture.answerPicture(picture());
        platform.clock.advance(44.9);
        EXPECT_TRUE(controls().readingText());
        platform.clock.advance(0.1);
        EXPECT_FALSE(controls().readingText());
    }
    EXPECT_EQ(shown(), std::nullopt);
    // The next capture's recognition runs after the late one: only its text
    // reaches the pasteboard.
    controls().captureText();
    // A second request proves that the tile was free again after the deadline.
    EXPECT_EQ(platform.screenCapture.pictureRequests, 2);
    QSignalSpy done(&controls(), &QuickControls::readingTextChanged);
    platform.screenCapture.answerPicture(picture());
    ASSERT_TRUE(done.wait(5000));
    // Both recognitions return the same text, so only the number of writes can show that the late
    // result was dropped.
    EXPECT_EQ(platform.pasteboard.writes, 1);
    EXPECT_EQ(pasteboardText(), "za późno");
}

TEST_F(QuickControlsTest, PickedColourIsCopiedAndShown) {
    controls().pickColor();
    platform.screenCapture.answerColor(QColor::fromRgbF(1, 0, 0));
    EXPECT_EQ(pasteboardText(), "#FF0000");
    EXPECT_EQ(controls().lastColor(), QColor(255, 0, 0));
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Kolor skopiowany");
    EXPECT_EQ(shown()->value, "#FF0000");
    EXPECT_EQ(shown()->icon, "eyedropper.full");
    EXPECT_EQ(shown()->tint, QColor(255, 0, 0));
}

TEST_F(QuickControlsTest, CancelledColourPickChangesNothing) {
    controls().pickColor();
    // An empty answer is a cancelled pick: no copy, no remembered colour and no announcement.
    platform.screenCapture.answerColor(std::nullopt);
    EXPECT_EQ(platform.pasteboard.writes, 0);
    EXPECT_EQ(controls().lastColor(), std::nullopt);
    EXPECT_EQ(shown(), std::nullopt);
}

TEST_F(QuickControlsTest, MuteReadsTheDeviceAfresh) {
    platform.audio.addDevice({"speakers", "Głośniki", false}, 0.5f);
    platform.audio.makeDefault("speakers");
    VolumeService::shared().start();
    platform.audio.changeMuted("speakers", true);  // muted elsewhere; the tile has not seen it
    EXPECT_FALSE(controls().muted());
    // The toggle inverts what the device reports, not what the tile shows. The device is muted, so
    // this unmutes it; going by the tile would have muted it again.
    controls().toggleMute();
    QCoreApplication::processEvents();  // the device's report of the write
    EXPECT_EQ(platform.audio.isMuted("speakers"), false);
    EXPECT_FALSE(controls().muted());
    controls().toggleMute();
    // The tile shows the new state at once, before the device's report has been processed.
    EXPECT_TRUE(controls().muted());
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Wyciszono");
}

TEST_F(QuickControlsTest, AreaScreenshotIsAnnouncedForAMinuteWhateverTheSetting) {
    // With the setting off, the watcher can only be running because of the capture started below.
    platform.defaults.setValue("activity.screenshots", false);
    controls().screenshotArea();
    EXPECT_EQ(platform.screenCapture.areaRequests, 1);
    EXPECT_TRUE(ScreenshotWatcher::shared().isEnabled());
    // The selection is never answered in this test, so the minute is counted from the tap.
    platform.clock.advance(60);
    EXPECT_FALSE(ScreenshotWatcher::shared().isEnabled());
}

TEST_F(QuickControlsTest, RecordingOpensTheRecorderAndSaysSoOnlyWhereThereIsNone) {
    controls().recordScreen();
    QCoreApplication::processEvents();  // the recorder's answer
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Nagrywanie niedostępne");

    platform.screenRecorder.available = true;
    // An unrelated activity is put up first; it would be replaced if opening an available recorder
    // announced anything.
    ActivityCenter::shared().show(Activity("timer", "inna", "", Qt::white), 1);
    controls().recordScreen();
    QCoreApplication::processEvents();
    // Both attempts reach the platform, including the one made while no recorder was available.
    EXPECT_EQ(platform.screenRecorder.openings, 2);
    EXPECT_EQ(shown()->title, "inna");
}

}  // namespace
