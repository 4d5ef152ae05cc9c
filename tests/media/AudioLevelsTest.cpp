#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "media/AudioLevels.h"

namespace {

const QList<double> kSilence{0, 0, 0, 0};

TEST(AudioLevelsTest, MeasuresOnlyWhileSomeoneListens) {
    FakePlatform platform;
    AudioLevels& levels = AudioLevels::shared();
    levels.publish({0.5, 0.5, 0.5, 0.5});
    EXPECT_EQ(levels.bands(), kSilence);

    levels.start();
    levels.start();
    levels.publish({0.5, 1.7, -1, 0.1});
    EXPECT_EQ(levels.bands(), (QList<double>{0.5, 1, 0, 0.1}));
    EXPECT_TRUE(levels.hasSignal());

    levels.stop();
    EXPECT_TRUE(levels.hasSignal()) << "one user is still listening";
    levels.stop();
    levels.stop();  // never below none
    EXPECT_EQ(levels.users(), 0);
    EXPECT_EQ(levels.bands(), kSilence);
    EXPECT_FALSE(levels.hasSignal());
    levels.start();
    EXPECT_EQ(levels.users(), 1);
}

TEST(AudioLevelsTest, TheSignalLapsesTwoSecondsAfterTheLastLoudReading) {
    FakePlatform platform;
    AudioLevels& levels = AudioLevels::shared();
    levels.start();
    levels.publish({0, 0.03, 0, 0});
    platform.clock.advance(1.5);
    levels.publish({0.01, 0.02, 0, 0});  // quiet: does not renew the signal
    platform.clock.advance(0.4);
    EXPECT_TRUE(levels.hasSignal());
    platform.clock.advance(0.2);
    EXPECT_FALSE(levels.hasSignal());
    EXPECT_EQ(levels.bands(), (QList<double>{0.01, 0.02, 0, 0}));
}

}  // namespace
