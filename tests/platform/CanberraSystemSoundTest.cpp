/*
 * Checks how sound names map to sound theme events, then plays one on a private PulseAudio server
 * and looks for its stream through pactl.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "platform/linux/sound/CanberraSystemSound.h"
#include "support/PulseAudioServer.h"

namespace {

// The streams playing on the test's sound server now.
QString playingStreams() {
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "sink-inputs"});
    pactl.waitForFinished();
    return QString::fromUtf8(pactl.readAllStandardOutput()).trimmed();
}

TEST(CanberraSystemSoundTest, NamesMapToSoundThemeEvents) {
    EXPECT_EQ(CanberraSystemSound::eventFor("Glass"), "complete");
    // The lookup is case-sensitive, so "glass" has no event though "Glass" has one.
    EXPECT_EQ(CanberraSystemSound::eventFor("glass"), std::nullopt);
    EXPECT_EQ(CanberraSystemSound::eventFor("Nieznany"), std::nullopt);
}

TEST(CanberraSystemSoundTest, PlaysOnTheSoundServer) {
    PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    ASSERT_TRUE(server.pactl({"set-default-sink", "out"}));
    CanberraSystemSound sound;
    sound.play("Glass");
    // Polls for up to 10 seconds; one sighting of the stream is enough.
    EXPECT_TRUE(QTest::qWaitFor([] { return !playingStreams().isEmpty(); }, 10000));
}

}  // namespace
