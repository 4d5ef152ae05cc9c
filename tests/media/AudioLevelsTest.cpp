/*
 * Exercises the shared AudioLevels with a fake output monitor that plays blocks on demand and a
 * fake clock. Calls to start and stop count users, and the monitor runs while at least one is
 * left. Levels enter in two ways: play sends samples in through the monitor, while apply sets the
 * bands directly, which lets the tests pick exact values.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <numbers>

#include "fakes/FakePlatform.h"
#include "media/AudioLevels.h"

namespace {

const QList<double> kSilence{0, 0, 0, 0};

// Stereo 1 kHz at half scale: the band from 250 to 2000 Hz.
std::vector<float> tone(long frames) {
    std::vector<float> out;
    for (long f = 0; f < frames; ++f) {
        // At 48000 frames a second one period takes 48 frames, so tone(4800) holds 100 periods, or
        // 0.1 s.
        const float x = float(0.5 * std::sin(2 * std::numbers::pi * 1000 * double(f) / 48000));
        // The sample goes in twice, for left and right, so the result has two floats per frame.
        out.insert(out.end(), {x, x});
    }
    return out;
}

TEST(AudioLevelsTest, ReadsTheOutputOnlyWhileSomeoneListens) {
    FakePlatform platform;
    AudioLevels& levels = AudioLevels::shared();
    // Nobody has called start yet, so these levels must be dropped.
    levels.apply({0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(levels.bands(), kSilence);
    EXPECT_FALSE(platform.outputMonitor.running());

    levels.start();
    levels.start();
    EXPECT_EQ(platform.outputMonitor.starts, 1);
    platform.clock.advance(1);  // the first levels are due 1/24 s after the start of time
    platform.outputMonitor.play(tone(4800));
    QCoreApplication::processEvents();
    EXPECT_GT(levels.bands()[2], 0.5) << "the tone's band moves";
    EXPECT_TRUE(levels.hasSignal());

    levels.stop();
    EXPECT_TRUE(platform.outputMonitor.running()) << "one user is still listening";
    levels.stop();
    levels.stop();  // never below none
    EXPECT_FALSE(platform.outputMonitor.running());
    EXPECT_EQ(levels.users(), 0);
    EXPECT_EQ(levels.bands(), kSilence);
    EXPECT_FALSE(levels.hasSignal());
}

TEST(AudioLevelsTest,
     ShowsOnlyChangesAboveTheStepAndTheSignalLapsesAtTheFirstReadingAfterTwoSeconds) {
    FakePlatform platform;
    AudioLevels& levels = AudioLevels::shared();
    levels.start();
    // Levels are held within 0 to 1: 1.7 is shown as 1 and -1 as 0.
    levels.apply({0.5, 1.7, -1, 0.1});
    EXPECT_EQ(levels.bands(), (QList<double>{0.5, 1, 0, 0.1}));
    // The bands differ from the shown ones by 0.02, 0.02, 0.02 and 0, all under the step, so the
    // old values stay.
    levels.apply({0.52, 0.98, 0.02, 0.1});
    EXPECT_EQ(levels.bands(), (QList<double>{0.5, 1, 0, 0.1})) << "no band moved above 0.03";
    levels.apply({0, 0.03, 0, 0});
    EXPECT_TRUE(levels.hasSignal());
    platform.clock.advance(1.5);
    levels.apply({0.01, 0.02, 0, 0});  // quiet: does not renew the signal
    EXPECT_TRUE(levels.hasSignal());
    platform.clock.advance(0.6);
    EXPECT_TRUE(levels.hasSignal()) << "the flag moves with readings only";
    // The clock now stands 1.5 + 0.6 = 2.1 s after the loud levels. Had the quiet reading at 1.5 s
    // renewed the signal, only 0.6 s would have passed and it would still hold.
    levels.apply({0.01, 0.02, 0, 0});
    EXPECT_FALSE(levels.hasSignal());
}

TEST(AudioLevelsTest, EveryBlockReachesTheSampleSinkSetAtTheTime) {
    FakePlatform platform;
    AudioLevels& levels = AudioLevels::shared();
    int first = 0, second = 0;
    levels.setSampleSink([&](const OutputMonitor::Block&) { ++first; });
    levels.start();
    const auto block = tone(48);
    for (int i = 0; i < 3; ++i) platform.outputMonitor.play(block);
    levels.setSampleSink([&](const OutputMonitor::Block&) { ++second; });
    platform.outputMonitor.play(block);
    // Takes the sink away, so the fifth block is counted by neither. It also matters for the
    // shared object's later use, since the sinks refer to this test's local counters.
    levels.setSampleSink(nullptr);
    platform.outputMonitor.play(block);
    EXPECT_EQ(first, 3) << "also the blocks whose levels are not shown";
    EXPECT_EQ(second, 1);
    levels.stop();
}

}  // namespace
