/*
 * Captures from the default source and checks the sound by its pitch, then checks that stopping
 * ends the callbacks. The source is the monitor of the output on which a tone plays, so no real
 * microphone is involved. Blocks are gathered in the callback while the test thread polls the
 * newest samples.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <mutex>
#include <vector>

#include "companions/musicians/PitchDetector.h"
#include "platform/linux/PulseMicrophone.h"
#include "support/PulseAudioServer.h"

namespace {

TEST(PulseMicrophoneTest, HearsTheDefaultSourceUntilStopped) {
    PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    // The default source hears what the output plays: a 1 kHz tone.
    ASSERT_TRUE(server.pactl({"set-default-source", "out.monitor"}));
    ASSERT_GT(server.startTone("out"), 0);

    PulseMicrophone microphone;
    EXPECT_EQ(microphone.access(), Microphone::Access::Granted);
    // The callback may run on another thread, so the mutex guards the samples while the atomic
    // counter can be read without it.
    std::mutex mutex;
    std::vector<float> firstChannel;
    std::atomic<int> blocks = 0;
    ASSERT_TRUE(microphone.start([&](const Microphone::Block& block) {
        std::lock_guard lock(mutex);
        // Samples are interleaved, so with two channels the first channel sits at 0, 2, 4 and so
        // on.
        for (long i = 0; i < block.frames; ++i)
            firstChannel.push_back(block.samples[i * block.channels]);
        ++blocks;
    }));
    // Wait for a whole block of the tone after the stream's first silence.
    std::optional<double> pitch;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::lock_guard lock(mutex);
            if (firstChannel.size() < 4096) return false;
            const float* last = firstChannel.data() + firstChannel.size() - 4096;
            pitch = PitchDetector::detect(last, 4096, 48000);
            return pitch.has_value();
        },
        10000));
    EXPECT_NEAR(*pitch, 1000, 2);
    microphone.stop();
    // The count is taken after stop returns; running the event loop then gives any queued block a
    // chance to show itself.
    const int seen = blocks;
    QCoreApplication::processEvents();
    EXPECT_EQ(blocks, seen) << "no block after stop";
}

}  // namespace
