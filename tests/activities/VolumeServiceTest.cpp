/*
 * Checks how volume and mute changes travel between the shared VolumeService, a fake audio device
 * and the ActivityCenter. A step through the service writes to the device and shows an activity
 * itself. A change reported by the device is followed in the value, but shows an activity only if
 * it is large enough, the setting is on and no output switch has just happened. The clock moves by
 * hand, so these periods end at exact moments. The icon limits and the bytes of the feedback tone
 * are checked without a device.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtEndian>

#include "activities/ActivityCenter.h"
#include "activities/FeedbackTone.h"
#include "activities/VolumeService.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

class VolumeServiceTest : public ::testing::Test {
protected:
    VolumeServiceTest() {
        platform.defaults.registerDefaults({{"activity.volume", true}, {"feedbackSound", true}});
        // The device is added and made the default before start(), so the service finds it as its
        // starting output.
        platform.audio.addDevice({"speakers", "Głośniki", false}, 0.5f);
        platform.audio.makeDefault("speakers");
        service.start();
        platform.clock.advance(3.1);  // past the new-device window
    }

    std::optional<Activity> shown() const { return ActivityCenter::shared().current(); }

    FakePlatform platform;
    VolumeService& service = VolumeService::shared();
};

TEST_F(VolumeServiceTest, StartsWithTheDefaultDeviceSilently) {
    EXPECT_FLOAT_EQ(service.volume(), 0.5f);
    EXPECT_FALSE(shown());
}

TEST_F(VolumeServiceTest, ChangesMadeElsewhereShowWhenNoticeable) {
    // A move of 0.003 updates the value but stays silent; the next one, 0.007 further on, is
    // enough to show.
    platform.audio.changeVolume("speakers", 0.503f);
    EXPECT_FLOAT_EQ(service.volume(), 0.503f);
    EXPECT_FALSE(shown());
    platform.audio.changeVolume("speakers", 0.51f);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->title, "Głośność");
    EXPECT_EQ(shown()->icon, "speaker.wave.2.fill");
    EXPECT_FLOAT_EQ(*shown()->level, 0.51f);
    platform.clock.advance(1.6);
    EXPECT_FALSE(shown());
}

TEST_F(VolumeServiceTest, ChangesElsewhereShowNothingWhenSwitchedOff) {
    platform.defaults.setValue("activity.volume", false);
    platform.audio.changeVolume("speakers", 0.8f);
    EXPECT_FALSE(shown());
}

TEST_F(VolumeServiceTest, AStepShowsOnlyItsOwnActivityAndPlaysTheTone) {
    // The count must stay at one: the device's report of the service's own write must not bring up
    // a second activity.
    QSignalSpy changes(&ActivityCenter::shared(), &ActivityCenter::currentChanged);
    service.step(0.0625f);  // the fake reports the write at once, inside the window
    EXPECT_FLOAT_EQ(service.volume(), 0.5625f);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(platform.sounds.played, QList<QByteArray>{FeedbackTone::high()});
    // 0.5625 - 1.0 is clamped to 0. A step down plays the low tone, a step up the high one.
    service.step(-1.0f);
    EXPECT_FLOAT_EQ(service.volume(), 0.0f);
    EXPECT_EQ(shown()->icon, "speaker.slash.fill");
    EXPECT_EQ(platform.sounds.played.last(), FeedbackTone::low());
}

TEST_F(VolumeServiceTest, SteppingWhileMutedUnmutesFirst) {
    service.setMuted(true);
    EXPECT_TRUE(service.isMuted());
    service.step(0.0625f);
    EXPECT_FALSE(service.isMuted());
    EXPECT_EQ(shown()->title, "Głośność");
}

TEST_F(VolumeServiceTest, MuteShowsBeforeTheDeviceReportsItAndFollowsItsReports) {
    service.setMuted(true);
    EXPECT_TRUE(service.isMuted());
    // Lets queued device reports arrive; none of them may undo the mute that was shown early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(service.isMuted());
    platform.audio.changeMuted("speakers", false);  // unmuted elsewhere
    EXPECT_FALSE(service.isMuted());
    // A refused write must leave the state as the device last had it, here unmuted.
    platform.audio.refuseWrites = true;
    service.setMuted(true);
    EXPECT_FALSE(service.isMuted());
}

TEST_F(VolumeServiceTest, QuickStepsEachMoveBeforeTheDeviceReports) {
    service.step(0.0625f);
    // The second step must build on the first: 0.5 + 0.0625 + 0.0625 = 0.625. Starting from an old
    // device reading would lose one step and end at 0.5625.
    service.step(0.0625f);
    EXPECT_FLOAT_EQ(service.volume(), 0.625f);
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(*platform.audio.volume("speakers"), 0.625f);
}

TEST_F(VolumeServiceTest, MutedActivityIgnoresTheVolume) {
    service.setMuted(true);
    // The device volume is still 0.5 here, yet the activity must show level 0.
    service.showVolumeActivity();
    EXPECT_EQ(shown()->title, "Wyciszono");
    EXPECT_EQ(shown()->icon, "speaker.slash.fill");
    EXPECT_EQ(shown()->level, 0.0f);
}

TEST_F(VolumeServiceTest, SetVolumeClampsAndPublishesWhatTheDeviceTook) {
    service.setVolume(1.2f);
    EXPECT_FLOAT_EQ(service.volume(), 1.0f);
    service.setVolume(-0.1f);
    EXPECT_FLOAT_EQ(service.volume(), 0.0f);
    platform.audio.refuseWrites = true;
    // The device keeps 0 from the call before, so the service must not publish the 0.7 it asked
    // for.
    service.setVolume(0.7f);
    EXPECT_FLOAT_EQ(service.volume(), 0.0f);
}

TEST_F(VolumeServiceTest, SwitchingToBluetoothIsToldAndQuietForThreeSeconds) {
    QSignalSpy switched(&service, &VolumeService::bluetoothOutputSwitched);
    platform.audio.addDevice({"bluez_sink.1", "AirPods Pro", true}, 0.3f);
    platform.audio.makeDefault("bluez_sink.1");
    ASSERT_EQ(switched.count(), 1);
    EXPECT_EQ(switched[0][0].toString(), "AirPods Pro");
    EXPECT_FLOAT_EQ(service.volume(), 0.3f);
    // A change of 0.1 is easily large enough to show, so only the three seconds after the switch
    // keep it quiet.
    platform.audio.changeVolume("bluez_sink.1", 0.4f);
    EXPECT_FALSE(shown());
    platform.clock.advance(3.01);
    platform.audio.changeVolume("bluez_sink.1", 0.5f);
    EXPECT_TRUE(shown());
}

TEST(VolumeIconTest, Thresholds) {
    // Values on both sides of the limits: 0.001 still counts as silent and 0.002 does not, while
    // 0.34 itself already belongs to the higher band.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "speaker.slash.fill"},    {0.001f, "speaker.slash.fill"},
        {0.002f, "speaker.wave.1.fill"}, {0.3399f, "speaker.wave.1.fill"},
        {0.34f, "speaker.wave.2.fill"},  {0.67f, "speaker.wave.3.fill"},
    };
    for (const auto& [level, icon] : cases) EXPECT_EQ(VolumeService::iconFor(level), icon) << level;
}

TEST(FeedbackToneTest, WavBytes) {
    const QByteArray wav = FeedbackTone::make(1320);
    // 44 header bytes plus 3087 samples of 2 bytes: 44 + 6174 = 6218. At 44100 samples a second
    // that is 0.07 s.
    ASSERT_EQ(wav.size(), 6218);
    const auto* bytes = reinterpret_cast<const uchar*>(wav.constData());
    EXPECT_EQ(wav.left(4), "RIFF");
    // RIFF counts what follows its first 8 bytes: 6218 - 8 = 6210.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 4), 6210u);
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes on one channel.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 28), 88200u);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 40), 6174u);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes + 44), 0);
    // The last sample starts at 44 + 2 * 3086 = 6216. The tone has to fade to almost nothing
    // there, since a sudden end would be heard as a click.
    EXPECT_LE(std::abs(qFromLittleEndian<qint16>(bytes + 6216)), 1);
    // Sample 100: sin(2π·1320·100/44100)·(1−100/3087)²·(100/220)·0.35·32767, truncated.
    const double expected = std::sin(2 * M_PI * 1320 * 100 / 44100.0) *
                            std::pow(1 - 100 / 3087.0, 2) * (100 / 220.0) * 0.35 * 32767;
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes + 44 + 200), qint16(expected));
}

}  // namespace
