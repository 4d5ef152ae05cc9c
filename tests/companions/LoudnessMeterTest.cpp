/*
 * Plays generated sound into a fake output monitor, moves a fake clock on by one tick and checks
 * what the shared loudness meter then reads. Samples have to be handed over before the clock
 * moves, since the readings are checked after the tick. The first three tests use the same meter
 * object and give back their users with stop(), so that the next test finds it idle. The last one
 * passes stored samples to the static file analysis instead, with no clock or monitor involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "companions/common/LoudnessMeter.h"
#include "fakes/FakeMediaFiles.h"
#include "fakes/FakePlatform.h"
#include "media/AudioLevels.h"

namespace {

// `seconds` of a 1 kHz sine at `dbfs` on both channels.
std::vector<float> tone(double seconds, double dbfs) {
    // Twenty dB are a factor of ten in amplitude: -20 gives 0.1, -23 about 0.071.
    const double amplitude = std::pow(10, dbfs / 20);
    std::vector<float> out;
    // The count is rounded, so a product just under a whole number does not lose a frame. At 48
    // frames a cycle, 0.1 s holds 4800 frames or 100 full cycles.
    for (long f = 0; f < std::lround(seconds * 48000); ++f) {
        const auto x = float(amplitude * std::sin(2 * std::numbers::pi * 1000 * double(f) / 48000));
        // Left and right lie side by side, so one second is 96000 floats.
        out.insert(out.end(), {x, x});
    }
    return out;
}

std::vector<float> silence(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * 48000) * 2, 0.0f);
}

// Plays `samples` and lets one tick of the meter pass.
void playAndTick(FakePlatform& platform, const std::vector<float>& samples) {
    platform.outputMonitor.play(samples);
    platform.clock.advance(LoudnessMeter::kTickInterval);
}

}  // namespace

TEST(LoudnessMeter, ListensWhileItHasUsersAndContinuesItsMeasurement) {
    FakePlatform platform;
    LoudnessMeter& meter = LoudnessMeter::shared();
    EXPECT_FALSE(meter.listening());
    EXPECT_EQ(meter.momentary(), -70);
    EXPECT_EQ(meter.shortTerm(), -70);
    EXPECT_FALSE(meter.integrated());
    EXPECT_EQ(meter.peak(), -70);
    EXPECT_EQ(meter.truePeak(), -70);

    meter.start();
    // The second start adds a user to the meter but not to AudioLevels, whose count stays at one.
    meter.start();
    EXPECT_TRUE(meter.listening());
    EXPECT_TRUE(platform.outputMonitor.running());
    EXPECT_EQ(AudioLevels::shared().users(), 1) << "the meter counts once";
    playAndTick(platform, tone(1, -23));
    EXPECT_NEAR(meter.momentary(), -23, 0.1);
    ASSERT_TRUE(meter.integrated());

    meter.stop();
    EXPECT_TRUE(meter.listening());
    meter.stop();
    // If this extra stop took the count to -1, the start below would only bring it back to 0 and
    // the meter would stay deaf.
    meter.stop();  // never below none
    EXPECT_FALSE(meter.listening());
    EXPECT_FALSE(platform.outputMonitor.running());
    EXPECT_EQ(platform.clock.activeTimerCount(), 0) << "nothing runs while nobody looks";

    meter.start();
    // No sound is played after this start, so the -23 can only come from before the stop.
    platform.clock.advance(LoudnessMeter::kTickInterval);
    EXPECT_NEAR(meter.momentary(), -23, 0.1) << "the earlier measurement goes on";
    ASSERT_TRUE(meter.integrated());
    meter.stop();
}

TEST(LoudnessMeter, ShortPauseKeepsTheMeasurementAndLongSilenceStartsANewOne) {
    FakePlatform platform;
    LoudnessMeter& meter = LoudnessMeter::shared();
    meter.start();
    playAndTick(platform, tone(1, -20));
    ASSERT_TRUE(meter.integrated());

    // Five seconds of silence, then quieter sound: the same measurement.
    for (int i = 0; i < 50; ++i) playAndTick(platform, silence(0.1));
    // The tone first has to leave the 400 ms momentary window, so the silence that counts is
    // shorter than the silence played: 50 rounds stay within the limit, the 60 further down exceed
    // it.
    EXPECT_EQ(meter.momentary(), -70);
    playAndTick(platform, tone(0.5, -30));
    ASSERT_TRUE(meter.integrated());
    EXPECT_GT(*meter.integrated(), -25) << "the loud second still counts";

    // More than five seconds of silence (it counts from the moment the
    // momentary loudness fell silent), then sound: that tick shows the empty
    // new measurement.
    for (int i = 0; i < 60; ++i) playAndTick(platform, silence(0.1));
    playAndTick(platform, tone(0.5, -30));
    EXPECT_EQ(meter.momentary(), -70);
    EXPECT_EQ(meter.shortTerm(), -70);
    EXPECT_FALSE(meter.integrated());
    EXPECT_EQ(meter.truePeak(), -70);

    playAndTick(platform, tone(0.5, -30));
    ASSERT_TRUE(meter.integrated());
    // With the -20 second still counted, the value would lie above -25, as it did after the short
    // pause.
    EXPECT_NEAR(*meter.integrated(), -30, 0.1) << "the louder past is gone";
    meter.stop();
}

TEST(LoudnessMeter, RestartShowsTheEmptyMeasurementAtTheNextTick) {
    FakePlatform platform;
    LoudnessMeter& meter = LoudnessMeter::shared();
    meter.start();
    playAndTick(platform, tone(1, -20));
    meter.restart();
    platform.clock.advance(LoudnessMeter::kTickInterval);
    EXPECT_EQ(meter.shortTerm(), -70);
    EXPECT_FALSE(meter.integrated());
    playAndTick(platform, tone(0.1, -20));
    EXPECT_NEAR(meter.shortTerm(), -20, 0.2) << "short-term returns after 100 ms";
    EXPECT_EQ(meter.momentary(), -70) << "momentary waits for 400 ms";
    meter.stop();
}

TEST(LoudnessMeter, MeasuresAFileWholeAndAMonoFileAsOnBothChannels) {
    FakePlatform platform;
    FakeMediaFiles& mediaFiles = FakeMediaFiles::install();
    const std::vector<float> stereo = tone(3, -23);
    std::vector<float> mono;
    // Takes the left sample of each pair: 288000 floats become 144000, the same number of frames.
    for (std::size_t i = 0; i < stereo.size(); i += 2) mono.push_back(stereo[i]);
    mediaFiles.audio["/a/stereo.wav"] = {stereo, 2, 48000};
    mediaFiles.audio["/a/mono.wav"] = {mono, 1, 48000};
    mediaFiles.audio["/a/empty.wav"] = {{}, 2, 48000};

    const auto fromStereo = LoudnessMeter::analyzeFile("/a/stereo.wav");
    const auto fromMono = LoudnessMeter::analyzeFile("/a/mono.wav");
    ASSERT_TRUE(fromStereo && fromStereo->integrated);
    ASSERT_TRUE(fromMono && fromMono->integrated);
    EXPECT_NEAR(*fromStereo->integrated, -23, 0.1);
    // A mono channel counts for both sides. Counted once, it would read about 3 LU lower, as half
    // the energy is 10·log10(0.5) = -3.01.
    EXPECT_DOUBLE_EQ(*fromMono->integrated, *fromStereo->integrated);
    EXPECT_NEAR(fromStereo->truePeak, -23, 0.2);

    const auto empty = LoudnessMeter::analyzeFile("/a/empty.wav");
    // Two levels of optional: the outer one says the file could be read as audio, the inner one
    // that there was enough sound for an integrated value. An empty file has the first without the
    // second.
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->integrated);
    EXPECT_EQ(empty->truePeak, -70);

    EXPECT_FALSE(LoudnessMeter::analyzeFile("/a/picture.png")) << "not audio";
    EXPECT_FALSE(LoudnessMeter::shared().listening()) << "the shared meter is not touched";
}
