/*
 * Drives the shared pet bridge against fake settings, clock, notification centre and Dock
 * application. A test seeds settings, starts the bridge, posts Dock messages or advances the clock
 * by hand, then reads back the stored place and kind and the recorded posts. Many tests clear the
 * posts after starting, so that what the start itself sends does not count. PetMotion is a shared
 * object too, so the sinking and the bounce are read from it and not from the fixture. The last
 * two tests look at neighbours of the bridge: the notch width announcement and the menu items.
 */
#include <gtest/gtest.h>

#include "core/CollapsedWidthBroadcast.h"
#include "fakes/FakePlatform.h"
#include "pet/PetDockBridge.h"
#include "pet/PetMenu.h"
#include "pet/PetMotion.h"
#include "platform/UserDefaults.h"

namespace {

// The bridge on fakes, with what it posted and how often it wrote settings.
struct Bridge {
    FakePlatform platform;
    // Counts changes from the test's own seeding as well, so the tests compare two readings
    // instead of expecting a fixed number.
    int writes = 0;

    // The connection captures this and lives as long as platform.defaults, a member of the same
    // object, so the counter cannot be called after the fixture is gone.
    Bridge() {
        QObject::connect(&platform.defaults, &UserDefaults::changed, [this] { ++writes; });
    }
    // Settings and the Dock's running state have to be set up before this call wherever the start
    // should see them, because the bridge acts on both while starting.
    PetDockBridge& start() {
        PetDockBridge::shared().start();
        return PetDockBridge::shared();
    }
    QStringList posted() const {
        QStringList names;
        for (const auto& post : platform.distributed.posts)
            names << post.name + (post.userInfo.contains("kind")
                                      ? " " + post.userInfo.value("kind").toString()
                                      : QString());
        return names;
    }
    // A missing key reads as false, so this cannot tell "never stored" from "in the notch".
    bool inDock() const { return platform.defaults.boolValue("pet.inDock", false); }
    // Returned raw, so a test can also see a stored value that names no known pet.
    QVariant kind() const { return platform.defaults.value("pet.kind"); }
};

TEST(PetDockBridgeTest, LaunchBringsThePetHomeAndAsksARunningDock) {
    {
        Bridge b;
        // A leftover true with no Dock running would leave the pet nowhere; starting resets it to
        // false and posts nothing.
        b.platform.defaults.setValue("pet.inDock", true);
        b.start();
        EXPECT_FALSE(b.inDock());
        EXPECT_TRUE(b.posted().isEmpty());
    }
    {
        Bridge b;
        // Launched before the start, so the bridge finds the Dock already running and asks it; a
        // second start must not ask again.
        b.platform.dock.launch();
        b.start();
        b.start();  // once only
        EXPECT_EQ(b.posted(), QStringList{"com.quillfen.pet.ask"});
    }
}

TEST(PetDockBridgeTest, SendingSinksThePetThenHandsItOver) {
    Bridge b;
    b.platform.dock.launch();
    b.platform.defaults.setValue("pet.kind", "cat");
    PetDockBridge& bridge = b.start();
    // Drops the question that the start sent to the running Dock, leaving only the hand-over to be
    // compared below.
    b.platform.distributed.posts.clear();

    bridge.sendPetToDock();
    // The sinking begins within the call itself, while the stored place and the message wait for
    // the clock.
    EXPECT_EQ(PetMotion::shared().drop(), 1);
    EXPECT_EQ(PetMotion::shared().durationMs(), 400);
    // The hand-over comes slightly after the 400 ms sink: at 0.41 s the pet still belongs to the
    // notch, and at 0.42 s it has moved.
    b.platform.clock.advance(0.41);
    EXPECT_FALSE(b.inDock());
    b.platform.clock.advance(0.01);
    EXPECT_TRUE(b.inDock());
    // Drop and duration are both back to zero at the hand-over, so the next appearance in the
    // notch starts from rest without an animation.
    EXPECT_EQ(PetMotion::shared().drop(), 0);
    EXPECT_EQ(PetMotion::shared().durationMs(), 0);
    EXPECT_EQ(b.posted(), QStringList{"com.quillfen.pet.toDock cat"});
}

TEST(PetDockBridgeTest, AFreshInstallSendsTheFox) {
    Bridge b;
    b.platform.dock.launch();
    PetDockBridge& bridge = b.start();
    b.platform.distributed.posts.clear();
    // With no kind stored the bridge falls back to the fox, both for sending and for answering
    // askKind below.
    bridge.sendPetToDock();
    b.platform.clock.advance(0.42);
    EXPECT_TRUE(b.inDock());
    EXPECT_EQ(b.posted(), QStringList{"com.quillfen.pet.toDock fox"});
    b.platform.distributed.posts.clear();
    b.platform.dock.post("com.quillfen.pet.askKind");
    EXPECT_EQ(b.posted(), QStringList{"com.quillfen.pet.kind fox"});
}

TEST(PetDockBridgeTest, NothingIsSentWithoutTheDockOrAChosenKind) {
    // Each case blocks the send for one reason: the Dock is not running, the pet is switched off,
    // or "Cat" with a capital is not a known kind.
    const std::pair<bool, QVariant> cases[] = {{false, "cat"}, {true, "off"}, {true, "Cat"}};
    for (const auto& [running, kind] : cases) {
        Bridge b;
        if (running) b.platform.dock.launch();
        if (kind.isValid()) b.platform.defaults.setValue("pet.kind", kind);
        PetDockBridge& bridge = b.start();
        b.platform.distributed.posts.clear();
        bridge.sendPetToDock();
        // A full second is well past the 0.42 s a hand-over takes, so a delayed one would have
        // shown by now.
        b.platform.clock.advance(1);
        EXPECT_EQ(PetMotion::shared().drop(), 0) << kind.toString().toStdString();
        EXPECT_FALSE(b.inDock());
        EXPECT_TRUE(b.posted().isEmpty());
    }
}

TEST(PetDockBridgeTest, StateMessagesPlaceThePetAndWriteOnlyChanges) {
    Bridge b;
    b.platform.defaults.setValue("pet.kind", "cat");
    b.start();
    const QVariantMap inDock{{"kind", "cat"}, {"place", "dock"}};
    b.platform.dock.post("com.quillfen.pet.state", inDock);
    EXPECT_TRUE(b.inDock());
    // Read after the first message has been stored, so a repeat of the same state must leave the
    // count where it is.
    const int writes = b.writes;
    b.platform.dock.post("com.quillfen.pet.state", inDock);
    EXPECT_EQ(b.writes, writes);

    // The place is matched exactly: "Dock" with a capital is not "dock", so the pet counts as
    // being in the notch.
    b.platform.dock.post("com.quillfen.pet.state", {{"place", "Dock"}});
    EXPECT_FALSE(b.inDock());
    // Puts the pet back in the Dock first; otherwise the empty message below could not show that a
    // missing place also means the notch.
    b.platform.dock.post("com.quillfen.pet.state", {{"place", "dock"}});
    b.platform.dock.post("com.quillfen.pet.state", {});
    EXPECT_FALSE(b.inDock());
}

TEST(PetDockBridgeTest, KindsFromTheDockAreTakenOnlyOverAChosenKind) {
    struct Case {
        // An invalid value means that nothing is stored, which differs from a stored "off".
        QVariant stored;
        const char* message;
        QVariantMap userInfo;
        QVariant expected;
    };
    // A state message replaces a known kind, or the fox that stands for an empty setting, but
    // leaves "off" alone. A toNotch message brings a pet along, so it also replaces "off". Names
    // that are unknown, wrongly capitalised or not text change nothing in either message.
    const Case cases[] = {
        {"cat", "com.quillfen.pet.state", {{"kind", "panda"}}, "panda"},
        {"cat", "com.quillfen.pet.state", {{"kind", "Panda"}}, "cat"},
        {"cat", "com.quillfen.pet.state", {{"kind", 3}}, "cat"},
        {"off", "com.quillfen.pet.state", {{"kind", "panda"}}, "off"},
        {QVariant(), "com.quillfen.pet.state", {{"kind", "panda"}}, "panda"},  // fox
        {"off", "com.quillfen.pet.toNotch", {{"kind", "cat"}}, "cat"},
        {"frog", "com.quillfen.pet.toNotch", {{"kind", "dragon"}}, "frog"},
    };
    for (const Case& c : cases) {
        Bridge b;
        if (c.stored.isValid()) b.platform.defaults.setValue("pet.kind", c.stored);
        b.start();
        b.platform.distributed.posts.clear();
        b.platform.dock.post(c.message, c.userInfo);
        EXPECT_EQ(b.kind(), c.expected) << c.message << " " << c.stored.toString().toStdString();
        // A kind taken from the Dock is not told back to it.
        EXPECT_TRUE(b.posted().isEmpty()) << c.message;
    }
}

TEST(PetDockBridgeTest, TheChosenKindIsToldToTheDock) {
    Bridge b;
    b.platform.defaults.setValue("pet.kind", "fox");
    b.start();
    b.platform.distributed.posts.clear();
    // Of these four writes only the first is told: the second changes nothing, the third is
    // another key, and "off" is not a kind the Dock could show.
    b.platform.defaults.setValue("pet.kind", "frog");
    b.platform.defaults.setValue("pet.kind", "frog");
    b.platform.defaults.setValue("skin", "ocean");
    b.platform.defaults.setValue("pet.kind", "off");
    EXPECT_EQ(b.posted(), QStringList{"com.quillfen.pet.kind frog"});

    b.platform.distributed.posts.clear();
    b.platform.dock.post("com.quillfen.pet.askKind");
    EXPECT_TRUE(b.posted().isEmpty());  // no kind chosen
    b.platform.defaults.setValue("pet.kind", "bunny");
    b.platform.dock.post("com.quillfen.pet.askKind");
    // The same line appears twice for two reasons: the first post comes from storing the new kind,
    // the second answers askKind.
    EXPECT_EQ(b.posted(),
              (QStringList{"com.quillfen.pet.kind bunny", "com.quillfen.pet.kind bunny"}));
}

TEST(PetDockBridgeTest, ThePetComesBackWithABounceOrAtOnceWhenTheDockQuits) {
    Bridge b;
    b.platform.dock.launch();
    b.platform.defaults.setValue("pet.kind", "cat");
    b.start();
    b.platform.dock.post("com.quillfen.pet.state", {{"place", "dock"}});
    b.platform.dock.post("com.quillfen.pet.toNotch", {{"kind", "cat"}});
    EXPECT_FALSE(b.inDock());
    // The returning pet is first placed fully sunk, and a moment later the drop goes to 0 with a
    // duration set, so it rises into view instead of just appearing.
    EXPECT_EQ(PetMotion::shared().drop(), 1);
    b.platform.clock.advance(0.05);
    EXPECT_EQ(PetMotion::shared().drop(), 0);
    EXPECT_GT(PetMotion::shared().durationMs(), 0);  // the spring

    b.platform.dock.post("com.quillfen.pet.state", {{"place", "dock"}});
    b.platform.dock.quit();
    EXPECT_FALSE(b.inDock());
    // The pet is back in the notch here, so the next launch and quit have nothing to change and
    // must not write.
    const int writes = b.writes;
    b.platform.dock.launch();
    b.platform.dock.quit();  // the pet was in the notch already
    EXPECT_EQ(b.writes, writes);
}

TEST(PetDockBridgeTest, MovingThePetMakesTheNotchTellItsWidthAgain) {
    Bridge b;
    b.start();
    CollapsedWidthBroadcast screen;
    // Advances the clock by zero before counting, so that a post waiting for an already due
    // callback is included. The result is a running total, not the number since the last call.
    auto widths = [&] {
        b.platform.clock.advance(0);
        return b.platform.distributed.posts.size();
    };
    screen.broadcastCollapsedWidth(200);
    EXPECT_EQ(widths(), 1u);
    // A difference of 0.2 is too small to be told again, so the total stays at 1.
    screen.broadcastCollapsedWidth(200.2);
    EXPECT_EQ(widths(), 1u);
    // The move makes the bridge's side forget the last told width: the same 200 that would have
    // been held back is now posted, taking the total to 2.
    b.platform.dock.post("com.quillfen.pet.state", {{"place", "dock"}});
    screen.broadcastCollapsedWidth(200);
    EXPECT_EQ(widths(), 2u);
}

TEST(PetMenuTest, TheSendItemNeedsTheDockRunning) {
    const QList<PetMenu::Item> running = PetMenu::items(true);
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running[0].title, u"Wyślij do Wharfkin"_qs);
    EXPECT_TRUE(running[0].enabled);
    const QList<PetMenu::Item> stopped = PetMenu::items(false);
    // Without the Dock the send item stays visible but disabled, followed by a hint that is
    // disabled too and does not send.
    ASSERT_EQ(stopped.size(), 2);
    EXPECT_FALSE(stopped[0].enabled);
    EXPECT_EQ(stopped[1].title, u"Uruchom Wharfkin"_qs);
    EXPECT_FALSE(stopped[1].enabled);
    EXPECT_FALSE(stopped[1].sends);
}

}  // namespace
