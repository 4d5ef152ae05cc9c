/*
 * Listens to what the default output plays, first in silence and then with a tone, and checks that
 * blocks cease after stop. The callback shares just two atomics with the test thread, so no lock
 * is needed.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <cmath>

#include "platform/linux/PulseOutputMonitor.h"
#include "support/PulseAudioServer.h"

namespace {

TEST(PulseOutputMonitorTest, HearsWhatTheDefaultOutputPlaysUntilStopped) {
    PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    PulseOutputMonitor monitor;
    std::atomic<int> blocks = 0;
    std::atomic<float> loudest = 0;
    monitor.start([&](const OutputMonitor::Block& block) {
        float peak = 0;
        // Goes through the samples of every channel, frames times channels, as the peak may lie in
        // any of them.
        for (long i = 0; i < block.frames * block.channels; ++i)
            peak = std::max(peak, std::abs(block.samples[i]));
        if (peak > loudest) loudest = peak;
        ++blocks;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return blocks > 0; }, 10000));
    EXPECT_EQ(loudest, 0.0f) << "nothing plays yet";

    ASSERT_GT(server.startTone("out"), 0);
    // The loudest peak is kept and not lowered again, so polling cannot miss a short one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudest > 0.2f; }, 10000));
    monitor.stop();
    const int seen = blocks;
    QCoreApplication::processEvents();
    EXPECT_EQ(blocks, seen) << "no block after stop";
}

TEST(PulseOutputMonitorTest, WithoutAServerNothingComes) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/brimlet-test-socket");
    PulseOutputMonitor monitor;
    monitor.start([](const OutputMonitor::Block&) { ADD_FAILURE() << "a block"; });
    monitor.stop();
}

}  // namespace
