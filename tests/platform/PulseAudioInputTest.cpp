/*
 * Runs the input class against a test PulseAudio server: recorders are started and settings
 * changed through the server helper or the class, then read back through the class. The fixture
 * declares the server before the input, so the server is constructed first and destroyed last. The
 * last test does without the fixture and points PULSE_SERVER at a socket path that does not exist.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "platform/linux/PulseAudioInput.h"
#include "support/PulseAudioServer.h"

namespace {

class PulseAudioInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.isRunning()); }

    PulseAudioServer server;
    PulseAudioInput input;
};

TEST_F(PulseAudioInputTest, ListsRecordersOfInputsButNotOfOutputMonitors) {
    const qint64 listener = server.startRecorder("out.monitor");
    const qint64 recorder = server.startRecorder("mic");
    ASSERT_GT(recorder, 0);
    QList<RecordingProcess> found;
    // A new recorder takes time to appear, so the list is polled for up to 10 seconds and the
    // first non-empty answer is kept for the checks below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            found = input.recordingProcesses();
            return !found.isEmpty();
        },
        10000));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].pid, recorder);
    EXPECT_NE(found[0].pid, listener);
    EXPECT_EQ(found[0].applicationId, "pacat");
    EXPECT_TRUE(found[0].ancestors.contains(QCoreApplication::applicationPid()));
}

TEST_F(PulseAudioInputTest, ReadsAndSetsTheDefaultInput) {
    ASSERT_TRUE(server.pactl({"set-default-source", "mic"}));
    auto state = input.defaultInput();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->hasMute && state->muteSettable && state->hasVolume);
    EXPECT_FALSE(state->muted);
    EXPECT_FLOAT_EQ(state->volume, 1.0f);

    ASSERT_TRUE(input.setDefaultInputMuted(true));
    ASSERT_TRUE(input.setDefaultInputVolume(0.5f));
    // Read once, without polling: both setters must have taken effect by the time they return.
    state = input.defaultInput();
    EXPECT_TRUE(state->muted);
    EXPECT_NEAR(state->volume, 0.5f, 0.001f);
}

TEST(PulseAudioInputWithoutServerTest, AnswersNeutrally) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/brimlet-test-socket");
    PulseAudioInput input;
    EXPECT_TRUE(input.recordingProcesses().isEmpty());
    EXPECT_FALSE(input.defaultInput());
    EXPECT_FALSE(input.setDefaultInputMuted(true));
}

}  // namespace
