#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "app/IdleMemoryRelease.h"
#include "app/UnusedFontEngines.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeProcessMemory.h"
#include "platform/Platform.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

namespace {

using Tab = NotchTab::Tab;

NotchState::Geometry notchedScreen() {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = true;
    return g;
}

}  // namespace

// A tab left gives back its view, its types and the faces only it drew with
// once the notch rests on another; opened again, it is made anew and shows
// what it showed before.
TEST(TabReleaseTest, ATabLeftAndReleasedShowsTheSameWhenOpenedAgain) {
    SteppedAnimations clock;
    FakePlatform platform;
    auto memory = std::make_unique<FakeProcessMemory>();
    FakeProcessMemory& released = *memory;
    Platform::install<ProcessMemory>(std::move(memory));
    NotchState state(notchedScreen());
    state.setTab(Tab::Calendar);
    state.setIsExpanded(true);
    IdleMemoryRelease release;
    release.watch(state);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* stack = view.find("tabContent");
    const auto current = [&] { return stack->property("currentItem").value<QQuickItem*>(); };
    const auto showTab = [&](Tab tab) {
        state.setTab(tab);
        QCoreApplication::processEvents();
        clock.step(1500);
        // The view that slid out goes as the event loop would take it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    clock.step(1500);
    QPointer<QQuickItem> calendar = current();
    ASSERT_NE(calendar, nullptr);
    const QImage before = view.grab(calendar);

    showTab(Tab::Tools);
    platform.clock.advance(IdleMemoryRelease::kSettle + 0.5);
    EXPECT_EQ(released.releases, 1);
    EXPECT_EQ(calendar, nullptr) << "the calendar's view outlived the change";
    EXPECT_EQ(UnusedFontEngines::release(), 0) << "faces no text uses were kept";

    showTab(Tab::Calendar);
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(view.grab(current()), before);
    EXPECT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
}
