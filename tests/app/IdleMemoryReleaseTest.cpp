/*
 * Checks that memory is released once after the interface has come to rest, and not again until
 * something else has opened, closed or changed. Two notches and the shared ActivationPolicy feed
 * one IdleMemoryRelease; the tests move the clock to just before and just after kSettle and count
 * the releases that reach the fake memory.
 */
#include <gtest/gtest.h>

#include "app/IdleMemoryRelease.h"
#include "core/ActivationPolicy.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeProcessMemory.h"
#include "platform/Platform.h"

namespace {

// The platform takes ownership. Moving the pointer does not move the object, so the reference
// stays valid for as long as the fake is installed.
FakeProcessMemory& installMemory() {
    auto memory = std::make_unique<FakeProcessMemory>();
    FakeProcessMemory& installed = *memory;
    Platform::install<ProcessMemory>(std::move(memory));
    return installed;
}

struct IdleMemoryReleaseTest : ::testing::Test {
    // The order of the members matters: the platform must exist before the fake memory is
    // installed in it, and release, declared last, is destroyed before the notches it watches.
    FakePlatform platform;
    FakeProcessMemory& memory = installMemory();
    NotchState first{NotchState::Geometry{}};
    NotchState second{NotchState::Geometry{}};
    IdleMemoryRelease release;

    void SetUp() override {
        release.watch(first);
        release.watch(second);
    }
    void rest() { platform.clock.advance(IdleMemoryRelease::kSettle + 0.5); }
};

TEST_F(IdleMemoryReleaseTest, NothingIsReleasedBeforeAnyOpening) {
    rest();
    rest();
    EXPECT_EQ(memory.releases, 0);
}

TEST_F(IdleMemoryReleaseTest, ReleasesOnceAfterTheNotchRestedCollapsed) {
    first.setIsExpanded(true);
    rest();
    EXPECT_EQ(memory.releases, 0);  // still open

    first.setIsExpanded(false);
    platform.clock.advance(IdleMemoryRelease::kSettle - 0.5);
    EXPECT_EQ(memory.releases, 0);
    // Goes from half a second before the end of the wait to half a second after it.
    platform.clock.advance(1.0);
    EXPECT_EQ(memory.releases, 1);

    rest();
    rest();
    EXPECT_EQ(memory.releases, 1);  // resting costs nothing more
}

TEST_F(IdleMemoryReleaseTest, AnOpeningWhileSettlingStartsTheWaitAgain) {
    first.setIsExpanded(true);
    first.setIsExpanded(false);
    platform.clock.advance(IdleMemoryRelease::kSettle - 1.0);
    second.setIsExpanded(true);
    // The wait begun by the first notch would have ended here, but a release needs both notches
    // collapsed.
    rest();
    EXPECT_EQ(memory.releases, 0);  // another notch is open

    second.setIsExpanded(false);
    platform.clock.advance(IdleMemoryRelease::kSettle - 1.0);
    EXPECT_EQ(memory.releases, 0);
    platform.clock.advance(1.5);
    EXPECT_EQ(memory.releases, 1);
}

TEST_F(IdleMemoryReleaseTest, ReleasesOnceAfterTheLastWindowClosed) {
    ActivationPolicy& policy = ActivationPolicy::shared();
    policy.acquireRegularActivation();
    // Two acquisitions stand for two windows; only the release that matches the last of them
    // starts the wait.
    policy.acquireRegularActivation();
    policy.releaseRegularActivation();
    rest();
    EXPECT_EQ(memory.releases, 0);  // a window still open

    policy.releaseRegularActivation();
    rest();
    EXPECT_EQ(memory.releases, 1);
    rest();
    EXPECT_EQ(memory.releases, 1);  // resting costs nothing more
}

TEST_F(IdleMemoryReleaseTest, ATabChangeReleasesOnceItSettledWhileOpen) {
    first.setIsExpanded(true);
    first.setTab(NotchTab::Tab::Tray);
    platform.clock.advance(IdleMemoryRelease::kSettle - 1.0);
    first.setTab(NotchTab::Tab::Clipboard);  // the wait starts again
    // Counted from the first tab change this would be 2 * kSettle - 2 seconds, so a release that
    // is still missing shows that the second change restarted the wait.
    platform.clock.advance(IdleMemoryRelease::kSettle - 1.0);
    EXPECT_EQ(memory.releases, 0);
    platform.clock.advance(1.5);
    EXPECT_EQ(memory.releases, 1);
    rest();
    EXPECT_EQ(memory.releases, 1);  // resting on the tab costs nothing more

    first.setIsExpanded(false);  // the views of the open notch go too
    rest();
    EXPECT_EQ(memory.releases, 2);

    second.setTab(NotchTab::Tab::Tray);  // a collapsed notch changes no view
    rest();
    EXPECT_EQ(memory.releases, 2);
}

}  // namespace
