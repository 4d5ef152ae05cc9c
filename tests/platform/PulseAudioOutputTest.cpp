/*
 * Checks an output class that follows the server's default sink, volume and mute, with pactl
 * standing in for another program that changes them. Such changes arrive asynchronously, so the
 * tests poll with qWaitFor, which also runs the event loop, instead of reading once. The fixture
 * sets the default sink before starting the output and lets no test begin until a default device
 * is known. The last test manages its own servers because it has to destroy one midway.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/linux/PulseAudioOutput.h"
#include "support/PulseAudioServer.h"

namespace {

class PulseAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.isRunning());
        ASSERT_TRUE(server.pactl({"set-default-sink", "out"}));
        output.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return output.defaultDevice().has_value(); }, 10000));
    }

    // An unknown volume counts as -1, at least 1 away from any expected value between 0 and 1, so
    // a missing sink cannot pass as silence.
    bool waitForVolume(float expected) {
        return QTest::qWaitFor(
            [&] { return std::abs(output.volume("out").value_or(-1) - expected) < 0.01; }, 10000);
    }

    PulseAudioServer server;
    PulseAudioOutput output;
};

TEST_F(PulseAudioOutputTest, FollowsTheDefaultSinkAndChangesMadeElsewhere) {
    const auto device = output.defaultDevice();
    EXPECT_EQ(device->id, "out");
    EXPECT_FALSE(device->bluetooth);
    ASSERT_TRUE(server.pactl({"set-sink-volume", "out", "40%"}));
    EXPECT_TRUE(waitForVolume(0.4f));
    ASSERT_TRUE(server.pactl({"set-sink-volume", "out", "150%"}));
    EXPECT_TRUE(waitForVolume(1.0f));  // above full counts as full
}

TEST_F(PulseAudioOutputTest, WritesVolumeAndMute) {
    const auto taken = output.setVolume("out", 0.25f);
    ASSERT_TRUE(taken);
    EXPECT_NEAR(*taken, 0.25f, 0.001);
    // Waits for the volume that setVolume reported, not for the 0.25 asked for, so the later
    // reading has to agree with the returned value.
    EXPECT_TRUE(waitForVolume(*taken));
    ASSERT_TRUE(output.setMuted("out", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return output.isMuted("out").value_or(false); }, 10000));
    EXPECT_FALSE(output.setVolume("no-such-sink", 0.5f));
}

// A sink that is unloaded is forgotten; when it was the default, the
// server's next default takes its place.
TEST_F(PulseAudioOutputTest, ForgetsASinkThatWentAway) {
    // load-module prints the index of the new module, and unload-module needs that index below.
    const auto module =
        server.pactlOutput({"load-module", "module-null-sink", "sink_name=extra", "rate=44100"});
    ASSERT_TRUE(module);
    ASSERT_TRUE(server.pactl({"set-default-sink", "extra"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return output.defaultDevice().value_or(OutputDevice{}).id == "extra"; }, 10000));
    EXPECT_TRUE(output.volume("extra").has_value());

    // The spy is attached after "extra" has become the default, so that earlier change is not
    // counted, and before the unload, so the next one is.
    QSignalSpy defaults(&output, &AudioOutput::defaultDeviceChanged);
    ASSERT_TRUE(server.pactl({"unload-module", *module}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !output.volume("extra").has_value(); }, 10000));
    EXPECT_FALSE(output.isMuted("extra").has_value());
    EXPECT_FALSE(output.setMuted("extra", true));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return output.defaultDevice().value_or(OutputDevice{}).id == "out"; }, 10000));
    EXPECT_GE(defaults.count(), 1);
    EXPECT_TRUE(output.volume("out").has_value());  // the others stay
}

// The server goes and another takes its place: the output follows the new
// one, reads its sink and writes to it.
TEST(PulseAudioOutputServerTest, FollowsTheServerThatComesBack) {
    // Held by pointer so that this server can be destroyed while the output lives on.
    auto first = std::make_unique<PulseAudioServer>();
    ASSERT_TRUE(first->isRunning());
    PulseAudioOutput output;
    output.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.volume("out").has_value(); }, 10000));
    first.reset();
    PulseAudioServer second;
    ASSERT_TRUE(second.pactl({"set-sink-volume", "out", "30%"}));
    // Only the second server was set to 30%, so reading 0.3 shows that the value is not left over
    // from the first. The limit is 20 seconds instead of 10 because the output has to reconnect
    // first.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(output.volume("out").value_or(-1) - 0.3f) < 0.01; }, 20000));
    ASSERT_TRUE(output.setMuted("out", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return output.isMuted("out").value_or(false); }, 10000));
}

}  // namespace
