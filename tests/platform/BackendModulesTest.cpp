/*
 * Checks back ends that are loaded from shared modules at run time, and what happens without them.
 * A module object tries its candidate paths in order and makes an object through a named entry
 * point, or gives null. The stream player wrapper puts off making its real player until a stream
 * is opened, then keeps it and passes its signals on.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/MediaFiles.h"
#include "platform/SpellChecker.h"
#include "platform/StreamPlayer.h"
#include "platform/linux/ModuleStreamPlayer.h"
#include "platform/linux/NoStreamPlayer.h"
#include "platform/linux/SharedModule.h"

namespace {

const QString kMissing = "/nonexistent/brimlet-spelling.so";

TEST(SharedModuleTest, TheFirstCandidateThatLoadsServesAndAMissingOneGivesNothing) {
    const QStringList built = SharedModule::candidates("brimlet-spelling.so");
    struct Case {
        const char* what;
        QStringList candidates;
        const char* entry;
        bool made;
    } const cases[] = {
        {"only a missing file", {kMissing}, "brimletCreateSpellChecker", false},
        {"a missing file, then the built one", QStringList{kMissing} + built,
         "brimletCreateSpellChecker", true},
        {"a file that is no module", {"/etc/hostname"}, "brimletCreateSpellChecker", false},
        {"an entry point the module lacks", built, "brimletCreateNothing", false},
    };
    for (const Case& c : cases) {
        SharedModule module(c.candidates);
        EXPECT_EQ(module.create<SpellChecker>(c.entry) != nullptr, c.made) << c.what;
    }
}

// The program's own back ends come from the modules the build made.
TEST(SharedModuleTest, TheBuiltModulesServeTheirBackEnds) {
    // The concrete class is known only inside the module, so its meta-object's class name is used
    // to tell which one was made.
    SharedModule gstreamer(SharedModule::candidates("brimlet-gstreamer.so"));
    EXPECT_STREQ(
        gstreamer.create<StreamPlayer>("brimletCreateStreamPlayer")->metaObject()->className(),
        "GstStreamPlayer");
    EXPECT_FALSE(MediaFiles::createDefault()->duration("/nonexistent.ogg").has_value());
    EXPECT_TRUE(SpellChecker::createDefault()->availableLanguages().contains("pl_PL"));
}

// Without its module every stream fails, after the call, as a real failure
// would.
TEST(ModuleStreamPlayerTest, MakesThePlayerOnTheFirstStreamAndPassesItsSignalsOn) {
    int made = 0;
    // Counts how often the wrapper asks for a player, and hands it one that plays nothing.
    ModuleStreamPlayer player([&made] {
        ++made;
        return std::make_unique<NoStreamPlayer>();
    });
    // Setting the volume, closing and asking for the state all work with no player made, so an
    // unused player never loads its back end.
    player.setVolume(0.3f);
    player.close();
    EXPECT_EQ(player.timeControl(), StreamPlayer::TimeControl::paused);
    EXPECT_EQ(made, 0) << "nothing played yet";

    QSignalSpy failed(&player, &StreamPlayer::failed);
    // The failure is reported from the event loop, not from inside open, so a caller that connects
    // right after the call still hears it.
    player.open(QUrl("https://radio.invalid/stream"), 0.5f);
    EXPECT_EQ(failed.count(), 0) << "told before the caller could listen";
    EXPECT_TRUE(failed.wait(1000));
    player.open(QUrl("https://radio.invalid/other"), 0.5f);
    EXPECT_TRUE(failed.wait(1000));
    // Two streams were opened but one player was made: the second open reuses it, even after a
    // failure.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(player.timeControl(), StreamPlayer::TimeControl::paused);
}

}  // namespace
