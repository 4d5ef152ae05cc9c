/*
 * Checks that programs playing to an output are listed with their process, application id and
 * ancestors, and that the list is empty when nothing plays or no server can be reached. Each test
 * sets up its own surroundings, as there is no shared fixture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "platform/linux/PulseAudioStreams.h"
#include "support/PulseAudioServer.h"

namespace {

TEST(PulseAudioStreamsTest, ListsTheClientsPlayingToAnOutputWithTheirProcesses) {
    PulseAudioServer server;
    ASSERT_TRUE(server.isRunning());
    PulseAudioStreams streams;
    EXPECT_TRUE(streams.playingStreams().isEmpty());
    server.startRecorder("out.monitor");  // a listener plays nothing
    const qint64 player = server.startPlayer("out");
    ASSERT_GT(player, 0);
    QList<PlayingStream> found;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            found = streams.playingStreams();
            return !found.isEmpty();
        },
        10000));
    // The listener on the monitor was started before the player, so a size of 1 shows that it was
    // left out.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].pid, player);
    EXPECT_EQ(found[0].applicationId, "pacat");
    EXPECT_TRUE(found[0].ancestors.contains(QCoreApplication::applicationPid()));
}

TEST(PulseAudioStreamsTest, WithoutAServerNothingPlays) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/brimlet-test-socket");
    EXPECT_TRUE(PulseAudioStreams().playingStreams().isEmpty());
}

}  // namespace
