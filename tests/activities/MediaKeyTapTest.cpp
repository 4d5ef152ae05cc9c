/*
 * Presses media keys on a fake platform and follows the effects: volume keys change the default
 * audio device through the volume service, brightness keys write the panel's backlight, and the
 * result appears as an activity, with a feedback tone for steps. Other tests cover when the keys
 * are held: the "activity.volume" setting takes and releases them, and the state of the panel
 * decides whether the brightness keys are included. The tap, the volume service and the activity
 * center are shared, while devices and settings belong to each test's FakePlatform. The fixture
 * starts the volume service, but every test starts the tap itself, once its own conditions are
 * set.
 */
#include <gtest/gtest.h>

#include "activities/ActivityCenter.h"
#include "activities/BrightnessService.h"
#include "activities/FeedbackTone.h"
#include "activities/MediaKeyTap.h"
#include "activities/VolumeService.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

using Key = MediaKeys::Key;
// Qt reports the Option key as AltModifier. Both modifiers together select the fine step of 1/64.
const Qt::KeyboardModifiers kShiftOption = Qt::ShiftModifier | Qt::AltModifier;

class MediaKeyTapTest : public ::testing::Test {
protected:
    // The settings and a default device at 0.5 are in place before the volume service starts, so
    // the volumes expected below are counted from 0.5.
    MediaKeyTapTest() {
        platform.defaults.registerDefaults({{"activity.volume", true}, {"feedbackSound", true}});
        platform.audio.addDevice({"speakers", "Głośniki", false}, 0.5f);
        platform.audio.makeDefault("speakers");
        VolumeService::shared().start();
        platform.clock.advance(3.1);  // past the new-device window
    }

    std::optional<Activity> shown() const { return ActivityCenter::shared().current(); }
    float volume() const { return VolumeService::shared().volume(); }

    FakePlatform platform;
    MediaKeyTap& tap = MediaKeyTap::shared();
};

// The volume keys are taken in all three cases. The brightness keys join them only if a panel
// exists and its level can be read; failing either condition leaves them alone.
TEST_F(MediaKeyTapTest, TakesTheBrightnessKeysOnlyWhereAPanelServesThem) {
    struct Case {
        const char* name;
        bool hasPanel;
        bool readable;
        bool brightness;
    };
    tap.start();
    for (const Case& c : {Case{"panel", true, true, true}, Case{"no panel", false, true, false},
                          Case{"unreadable panel", true, false, false}}) {
        // The keys are still held from the step before, and the panel is examined when they are
        // taken. Changing it here therefore needs the off-and-on switch below to show any effect.
        platform.backlight.hasPanel = c.hasPanel;
        platform.backlight.readable = c.readable;
        // Switching the setting on again takes the keys anew.
        platform.defaults.setValue("activity.volume", false);
        platform.defaults.setValue("activity.volume", true);
        EXPECT_TRUE(platform.mediaKeys.grabbed) << c.name;
        EXPECT_EQ(platform.mediaKeys.brightnessGrabbed, c.brightness) << c.name;
    }
}

TEST_F(MediaKeyTapTest, GivesTheKeysBackWhileTheSettingIsOff) {
    tap.start();
    ASSERT_TRUE(platform.mediaKeys.grabbed);
    platform.defaults.setValue("activity.volume", false);
    // The release follows directly from the change of setting, with no clock advance and no call
    // on the tap.
    EXPECT_FALSE(platform.mediaKeys.grabbed);
    platform.mediaKeys.press(Key::soundUp);  // a key delivered late changes nothing
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    EXPECT_FALSE(shown());
    platform.defaults.setValue("activity.volume", true);
    EXPECT_TRUE(platform.mediaKeys.grabbed);
    EXPECT_TRUE(tap.isInstalled());
}

TEST_F(MediaKeyTapTest, StartedWhileOffTakesTheKeysWhenSwitchedOn) {
    platform.defaults.setValue("activity.volume", false);
    // Nothing is grabbed yet, but start() must leave the tap watching the setting, since no second
    // start() follows.
    tap.start();
    EXPECT_FALSE(platform.mediaKeys.grabbed);
    platform.defaults.setValue("activity.volume", true);
    EXPECT_TRUE(platform.mediaKeys.grabbed);
}

TEST_F(MediaKeyTapTest, AFailedGrabIsTriedAgainAtTheNextStart) {
    platform.mediaKeys.refuse = true;
    tap.start();
    // isInstalled() tells whether the grab succeeded, not whether start() was called. The second
    // start() relies on that difference: it must try again rather than return as already started.
    EXPECT_FALSE(tap.isInstalled());
    platform.mediaKeys.refuse = false;
    tap.start();
    EXPECT_TRUE(tap.isInstalled());
    EXPECT_TRUE(platform.mediaKeys.grabbed);
}

// Turned off and on again, here or in the settings file, after a grab that
// failed: the keys are tried again without a restart.
TEST_F(MediaKeyTapTest, AFailedGrabIsTriedAgainWhenTheSettingIsTurnedOn) {
    platform.mediaKeys.refuse = true;
    tap.start();
    EXPECT_FALSE(tap.isInstalled());
    platform.mediaKeys.refuse = false;
    // The setting is already on, so it has to go off first for the next line to be a change.
    platform.defaults.setValue("activity.volume", false);
    platform.defaults.setValue("activity.volume", true);
    EXPECT_TRUE(tap.isInstalled());
    EXPECT_TRUE(platform.mediaKeys.grabbed);
}

TEST_F(MediaKeyTapTest, VolumeKeysStepBySixteenthsOrSixtyFourths) {
    tap.start();
    // The steps add up: 0.5 + 1/16 = 0.5625, then + 1/64 = 0.578125, then + 1/16 = 0.640625. The
    // last value is no multiple of 1/16, so a full step after a fine one is not rounded to the
    // coarse grid.
    platform.mediaKeys.press(Key::soundUp);
    EXPECT_FLOAT_EQ(volume(), 0.5625f);
    EXPECT_EQ(shown()->title, "Głośność");
    EXPECT_EQ(platform.sounds.played, QList<QByteArray>{FeedbackTone::high()});
    platform.mediaKeys.press(Key::soundUp, kShiftOption);
    EXPECT_FLOAT_EQ(volume(), 0.578125f);
    platform.mediaKeys.press(Key::soundUp, Qt::ShiftModifier);  // Shift alone is a full step
    EXPECT_FLOAT_EQ(volume(), 0.640625f);
}

TEST_F(MediaKeyTapTest, VolumeDownStopsAtSilence) {
    // 0.03 is less than one step of 0.0625, so the key would lead to -0.0325 and the result is
    // held at 0. The low tone still plays at the bottom of the range.
    platform.audio.changeVolume("speakers", 0.03f);
    tap.start();
    platform.mediaKeys.press(Key::soundDown, Qt::ControlModifier);  // Control does not matter here
    EXPECT_FLOAT_EQ(volume(), 0.0f);
    EXPECT_EQ(shown()->icon, "speaker.slash.fill");
    EXPECT_EQ(platform.sounds.played.last(), FeedbackTone::low());
}

TEST_F(MediaKeyTapTest, MuteTogglesWithoutATone) {
    tap.start();
    // feedbackSound is on here, so the empty list at the end shows that neither muting nor
    // unmuting plays a tone.
    platform.mediaKeys.press(Key::mute);
    EXPECT_TRUE(VolumeService::shared().isMuted());
    EXPECT_EQ(shown()->title, "Wyciszono");
    platform.mediaKeys.press(Key::mute);
    EXPECT_FALSE(VolumeService::shared().isMuted());
    EXPECT_EQ(shown()->title, "Głośność");
    EXPECT_TRUE(platform.sounds.played.isEmpty());
}

TEST_F(MediaKeyTapTest, BrightnessKeysStepThePanel) {
    struct Case {
        float from;
        Key key;
        Qt::KeyboardModifiers modifiers;
        float to;
        const char* icon;
    };
    tap.start();
    // Two rows hit the ends: 0.97 + 0.0625 is held at 1 and 0.02 - 0.0625 at 0. The others are a
    // full step up, 0.40 to 0.4625, and a fine step down, 0.50 - 0.015625 = 0.484375.
    for (const Case& c : {Case{0.97f, Key::brightnessUp, {}, 1.0f, "sun.max.fill"},
                          Case{0.40f, Key::brightnessUp, {}, 0.4625f, "sun.min.fill"},
                          Case{0.50f, Key::brightnessDown, kShiftOption, 0.484375f, "sun.min.fill"},
                          Case{0.02f, Key::brightnessDown, {}, 0.0f, "sun.min.fill"}}) {
        // The level is changed directly on the panel, so each press must start from a fresh
        // reading and not from a value remembered after the previous press.
        platform.backlight.level = c.from;
        platform.mediaKeys.press(c.key, c.modifiers);
        EXPECT_FLOAT_EQ(platform.backlight.level, c.to) << c.from;
        ASSERT_TRUE(shown());
        EXPECT_EQ(shown()->title, "Jasność");
        EXPECT_EQ(shown()->icon, c.icon) << c.from;
        EXPECT_FLOAT_EQ(*shown()->level, c.to);
    }
    // The first row is a step up and the last a step down, hence the high tone first and the low
    // tone last.
    EXPECT_EQ(platform.sounds.played.first(), FeedbackTone::high());
    EXPECT_EQ(platform.sounds.played.last(), FeedbackTone::low());
}

TEST_F(MediaKeyTapTest, BrightnessKeysWithControlOrWithoutAPanelDoNothing) {
    tap.start();
    // Unlike the volume keys, the brightness keys are ignored while Control is held.
    platform.mediaKeys.press(Key::brightnessUp, Qt::ControlModifier);
    // The tap was started while the panel could be read, so the key can still arrive after that
    // has changed. The count of 0 writes below covers both presses.
    platform.backlight.readable = false;
    platform.mediaKeys.press(Key::brightnessUp);
    EXPECT_EQ(platform.backlight.writes, 0);
    EXPECT_FALSE(shown());
}

TEST_F(MediaKeyTapTest, NoToneWhenFeedbackSoundIsOff) {
    platform.defaults.setValue("feedbackSound", false);
    tap.start();
    // With the setting on, each of these presses would add a tone, so the empty list shows that
    // brightness and volume both respect it.
    platform.mediaKeys.press(Key::brightnessDown);
    platform.mediaKeys.press(Key::soundDown);
    EXPECT_TRUE(platform.sounds.played.isEmpty());
}

}  // namespace
