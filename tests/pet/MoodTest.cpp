/*
 * Checks how the pet's kind and mood are chosen and how the shared PetModel keeps the mood
 * current. The rules are tried first on plain MoodInputs values, with no timer or services
 * involved. The model tests then feed the same facts through the fake platform, move its clock to
 * make the timer fire, and let the refresh settle before reading the mood. The model counts its
 * users across the whole process, so a test that starts it has to stop it as often.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "activities/SystemStats.h"
#include "fakes/FakePlatform.h"
#include "pet/MoodInputs.h"
#include "pet/NotchPet.h"
#include "pet/PetModel.h"
#include "platform/UserDefaults.h"

namespace {

using Mood = NotchPet::Mood;

// An afternoon with recent input and nothing going on.
MoodInputs calm() {
    // The hour lies outside both the coffee and the sleeping hours, and five seconds is well under
    // the idle limit of 120. A case that starts here therefore changes mood only through the
    // inputs it sets itself.
    MoodInputs in;
    in.hour = 14;
    in.sinceInput = 5;
    return in;
}

// A missing setting gives the fox, but a stored name that matches no kind, such as "Cat" with a
// capital, gives no pet at all. The dock setting wins over a valid name.
TEST(PetKindTest, KindInNotchFollowsTheStoredNameExactly) {
    FakePlatform platform;
    EXPECT_EQ(NotchPet::kindInNotch(), NotchPet::Kind::Fox);  // absent
    const std::pair<QString, std::optional<NotchPet::Kind>> cases[] = {
        {"cat", NotchPet::Kind::Cat}, {"bunny", NotchPet::Kind::Bunny},
        {"Cat", std::nullopt},        {"", std::nullopt},
        {"off", std::nullopt},
    };
    for (const auto& [stored, kind] : cases) {
        platform.defaults.setValue("pet.kind", stored);
        EXPECT_EQ(NotchPet::kindInNotch(), kind) << stored.toStdString();
    }
    platform.defaults.setValue("pet.kind", "cat");
    platform.defaults.setValue("pet.inDock", true);
    EXPECT_EQ(NotchPet::kindInNotch(), std::nullopt);
}

TEST(PetMoodTest, TheFirstRuleThatHoldsDecides) {
    struct Case {
        const char* name;
        std::function<void(MoodInputs&)> set;
        Mood mood;
    };
    // Limits are tested from both sides. A load of 0.6 is hot and 0.59 is not; a key counts as
    // typing at 1.4 s but no longer at 1.5 s; idleness must exceed 120 s, so 121 sleeps and 120
    // does not. Where a case sets several inputs, it shows which rule comes first.
    const Case cases[] = {
        {"nothing going on", [](MoodInputs&) {}, Mood::Awake},
        {"debug coffee on a dying battery at night",
         [](MoodInputs& in) {
             // Without the word, the battery at 3 % would give Hiding, and the hour alone would
             // give Sleeping. The word is looked at before both.
             in.debugPet = "coffee";
             // The first value tells whether the machine is on mains, the second is the charge in
             // percent.
             in.battery = MoodInputs::Battery{false, 3};
             in.hour = 2;
         },
         Mood::Coffee},
        {"debug word that names no mood", [](MoodInputs& in) { in.debugPet = "Coffee"; },
         Mood::Awake},
        {"15 % on battery while music plays",
         [](MoodInputs& in) {
             // Fifteen is still within the limit, and the battery rule comes before the one for
             // music, which would otherwise give Dancing.
             in.battery = MoodInputs::Battery{false, 15};
             in.trackPlaying = true;
         },
         Mood::Hiding},
        {"16 % on battery",
         [](MoodInputs& in) {
             in.battery = MoodInputs::Battery{false, 16};
         },
         Mood::Awake},
        {"5 % on mains",
         [](MoodInputs& in) {
             in.battery = MoodInputs::Battery{true, 5};
         },
         Mood::Awake},
        {"full-screen browser without sound",
         [](MoodInputs& in) {
             // No application is listed as playing sound, so the full screen and the browser in
             // front are enough. Watching also wins over the playing track.
             in.fullScreen = true;
             in.frontAppId = "firefox";
             in.trackPlaying = true;
         },
         Mood::Watching},
        {"full-screen editor",
         [](MoodInputs& in) {
             // Full screen alone does not count as watching; the application in front matters too.
             in.fullScreen = true;
             in.frontAppId = "org.gnome.TextEditor";
         },
         Mood::Awake},
        {"browser playing sound", [](MoodInputs& in) { in.playingAppIds = {"chromium"}; },
         Mood::Watching},
        {"browser and music player playing sound",
         [](MoodInputs& in) {
             // A second application that is not a browser cancels the watching rule. No track is
             // marked as playing, so Dancing does not apply either.
             in.playingAppIds = {"chromium", "spotify"};
         },
         Mood::Awake},
        {"site application playing sound",
         [](MoodInputs& in) { in.playingAppIds = {"crx_agimnkijcaahngcdmfeangaknmldooml"}; },
         Mood::Watching},
        {"playing track", [](MoodInputs& in) { in.trackPlaying = true; }, Mood::Dancing},
        {"load of exactly 0.6", [](MoodInputs& in) { in.cpu = 0.6; }, Mood::Hot},
        {"load just under 0.6", [](MoodInputs& in) { in.cpu = 0.59; }, Mood::Awake},
        {"key 1.4 s ago", [](MoodInputs& in) { in.sinceKeyDown = 1.4; }, Mood::Typing},
        {"key 1.5 s ago", [](MoodInputs& in) { in.sinceKeyDown = 1.5; }, Mood::Awake},
        {"no input for 121 s at noon", [](MoodInputs& in) { in.sinceInput = 121; }, Mood::Sleeping},
        {"no input for exactly 120 s", [](MoodInputs& in) { in.sinceInput = 120; }, Mood::Awake},
        {"input idleness unknown", [](MoodInputs& in) { in.sinceInput.reset(); }, Mood::Awake},
        {"05:59", [](MoodInputs& in) { in.hour = 5; }, Mood::Sleeping},
        {"06:00", [](MoodInputs& in) { in.hour = 6; }, Mood::Coffee},
        {"09:59", [](MoodInputs& in) { in.hour = 9; }, Mood::Coffee},
        {"10:00", [](MoodInputs& in) { in.hour = 10; }, Mood::Awake},
        {"22:59", [](MoodInputs& in) { in.hour = 22; }, Mood::Awake},
        {"23:00", [](MoodInputs& in) { in.hour = 23; }, Mood::Sleeping},
    };
    for (const Case& c : cases) {
        // Fresh inputs for each case, so nothing set by one row carries over into the next.
        MoodInputs in = calm();
        c.set(in);
        EXPECT_EQ(NotchPet::currentMood(in), c.mood) << c.name;
    }
}

TEST(PetModelTest, TwoViewsShareOneTimerUntilBothAreGone) {
    FakePlatform platform;
    PetModel& model = PetModel::shared();
    model.stop();  // a stop without a start
    // The unmatched stop must not take the count below zero, or the first real start would only
    // bring it back to zero.
    EXPECT_EQ(model.users(), 0);

    model.start();
    model.start();
    EXPECT_EQ(model.users(), 2);
    // Two users of the model are still one user of the system statistics, so the model takes them
    // on its first start and gives them back on its last stop.
    EXPECT_EQ(SystemStats::shared().users(), 1);
    EXPECT_TRUE(platform.inputActivity.watchesKeys());
    model.stop();
    EXPECT_TRUE(model.isRunning());
    model.stop();
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(SystemStats::shared().users(), 0);
    EXPECT_FALSE(platform.inputActivity.watchesKeys());
}

TEST(PetModelTest, RefreshPublishesOnlyARealChange) {
    FakePlatform platform;
    PetModel& model = PetModel::shared();
    int changes = 0;
    QObject::connect(&model, &PetModel::moodChanged, [&] { ++changes; });
    // The order matters: pending work is drained first, then the event loop runs, so that whatever
    // the work has queued for this thread is delivered before the checks.
    auto settle = [&] {
        model.drain();
        QCoreApplication::processEvents();
    };
    platform.defaults.setValue("debugPet", "dancing");
    model.start();
    settle();
    EXPECT_EQ(model.mood(), Mood::Dancing);
    EXPECT_EQ(changes, 1);

    platform.clock.advance(3);  // the timer's refresh finds the same mood
    settle();
    EXPECT_EQ(changes, 1);

    platform.defaults.setValue("debugPet", "typing");
    platform.clock.advance(3);
    settle();
    EXPECT_EQ(model.mood(), Mood::Typing);
    EXPECT_EQ(changes, 2);
    model.stop();
}

TEST(PetModelTest, ReadsTheMachineThroughItsServices) {
    FakePlatform platform;
    PetModel& model = PetModel::shared();
    auto settle = [&] {
        model.drain();
        QCoreApplication::processEvents();
    };
    // Recent input at two in the afternoon keeps the sleeping and coffee rules out of the way.
    platform.inputActivity.sinceInput = 3;
    platform.clock.setNow(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
    const RunningApplication browser{"Chromium", "chromium", 42};
    platform.workspace.launch(browser);
    // The stream carries no name of its own here. Its 42 matches the process of the launched
    // browser, and that is how the sound is traced to Chromium.
    platform.audioStreams.set({PlayingStream{42, {}, {}}});
    model.start();
    settle();
    EXPECT_EQ(model.mood(), Mood::Watching);

    // The browser is still playing, so Hiding at 12 % shows that the battery rule comes before the
    // watching rule here too.
    platform.power.setMacBattery(12, false);
    platform.clock.advance(3);
    settle();
    EXPECT_EQ(model.mood(), Mood::Hiding);

    // Mains power and silence switch off the two rules that decided before, leaving the key
    // pressed 0.5 s ago, inside the 1.5 s limit, to decide.
    platform.power.setMacBattery(12, true);
    platform.audioStreams.set({});
    platform.inputActivity.sinceKeyDown = 0.5;
    platform.clock.advance(3);
    settle();
    EXPECT_EQ(model.mood(), Mood::Typing);
    model.stop();
}

}  // namespace
