/*
 * Plays computed sine waves into the fake microphone and reads the note, deviation, level and
 * state from the shared Tuner. Samples are collected into blocks, and the results are read after
 * the event loop has run. The tuner lives on from test to test, so each acquire() is paired with a
 * release().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <vector>

#include "companions/musicians/Tuner.h"
#include "fakes/FakePlatform.h"
#include "support/QtPrinters.h"

namespace {

using Access = Microphone::Access;

// `frames` frames of a sine in channel 0 and noise-free silence in channel 1.
std::vector<float> stereoSine(double frequency, int frames, int offset = 0) {
    // Samples are interleaved, so channel 0 takes the even places and the odd ones stay zero.
    std::vector<float> samples(size_t(frames) * 2, 0.0f);
    for (int i = 0; i < frames; ++i)
        samples[size_t(i) * 2] =
            0.5f * float(std::sin(2 * M_PI * frequency * (i + offset) / 48000));
    return samples;
}

class TunerTest : public testing::Test {
protected:
    Tuner& tuner() { return Tuner::shared(); }
    // Plays `blocks` blocks of 4096 frames in pieces of 1000 frames.
    void play(double frequency, int blocks = 1) {
        // One block arrives as four pieces of 1000 frames and one of 96, so the tuner has to join
        // them. Passing the position as offset keeps the sine's phase unbroken across the pieces.
        const int frames = blocks * Tuner::kBlockFrames;
        for (int at = 0; at < frames; at += 1000) {
            const int piece = std::min(1000, frames - at);
            platform.microphone.play(stereoSine(frequency, piece, at), 2);
        }
        QCoreApplication::processEvents();
    }
    FakePlatform platform;
};

TEST_F(TunerTest, BlocksOfTheFirstChannelShowTheNoteAndItsDeviation) {
    tuner().acquire();
    ASSERT_TRUE(platform.microphone.running());
    EXPECT_EQ(tuner().statusText(), "Zagraj jedną nutę – stroik słucha mikrofonu");
    // 96 frames short of a block of 4096.
    platform.microphone.play(stereoSine(440, 4000), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(tuner().note(), "") << "no whole block yet";

    play(440);
    EXPECT_EQ(tuner().note(), "A");
    EXPECT_EQ(tuner().octave(), 4);
    EXPECT_EQ(tuner().frequencyText(), "440.0 Hz");
    EXPECT_EQ(tuner().statusText(), "Nastrojone");
    EXPECT_GT(tuner().level(), 0.8);

    tuner().release();
    tuner().acquire();
    play(445);  // 19.6 cents sharp: the first reading is smoothed
    // The first reading moves 0.4 of the way from zero: 0.4 × 19.6 = 7.8. After three more blocks
    // it reaches about 17, hence the check for more than 15.
    EXPECT_NEAR(tuner().cents(), 7.8, 0.2);
    EXPECT_EQ(tuner().statusText(), "Za wysoko o 8 centów");
    play(445, 3);
    EXPECT_GT(tuner().cents(), 15);

    // One silent block clears the note at once, without smoothing.
    platform.microphone.play(std::vector<float>(4096, 0.0f));
    QCoreApplication::processEvents();
    EXPECT_EQ(tuner().note(), "");
    EXPECT_EQ(tuner().noteText(), "–");
    EXPECT_EQ(tuner().level(), 0);
    tuner().release();
}

TEST_F(TunerTest, TheMicrophoneRunsOnceForAllPanelsAndStopsWithTheLast) {
    tuner().acquire();
    tuner().acquire();
    EXPECT_EQ(platform.microphone.starts, 1);
    tuner().release();
    EXPECT_TRUE(platform.microphone.running());
    play(440);
    tuner().release();
    EXPECT_FALSE(platform.microphone.running());
    EXPECT_FALSE(tuner().running());
    EXPECT_EQ(tuner().note(), "") << "stopping clears the note";
    EXPECT_GT(tuner().level(), 0) << "and keeps the level";
    // If the count fell to -1 here, the next acquire() would only bring it back to 0 and the
    // microphone would not start a second time.
    tuner().release();  // never below none
    tuner().acquire();
    EXPECT_EQ(platform.microphone.starts, 2);
    tuner().release();
}

TEST_F(TunerTest, AnAccessAnswerStartsTheMicrophoneOnceAndARefusalSaysSo) {
    platform.microphone.accessState = Access::Undetermined;
    tuner().acquire();
    tuner().release();
    tuner().acquire();  // asks again while the first question is open
    // Two questions are open, yet the single answer must lead to one start.
    EXPECT_EQ(platform.microphone.requests, 2);
    platform.microphone.answer(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(platform.microphone.starts, 1);
    EXPECT_TRUE(tuner().running());
    tuner().release();

    platform.microphone.accessState = Access::Denied;
    tuner().acquire();
    EXPECT_TRUE(tuner().denied());
    EXPECT_TRUE(tuner().statusText().startsWith("Pozwól Brimlet"));
    EXPECT_FALSE(tuner().running());
    tuner().release();

    // The refusal is not remembered: access is looked up again at the next acquire().
    platform.microphone.accessState = Access::Granted;
    tuner().acquire();
    EXPECT_FALSE(tuner().denied()) << "access granted later counts the next time";
    tuner().release();
}

TEST_F(TunerTest, WithoutAnInputDeviceNothingRuns) {
    // A missing device is not reported as a refusal.
    platform.microphone.hasDevice = false;
    tuner().acquire();
    EXPECT_FALSE(tuner().running());
    EXPECT_FALSE(tuner().denied());
    tuner().release();
}

}  // namespace
