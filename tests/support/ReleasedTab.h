#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/IdleMemoryRelease.h"
#include "app/UnusedFontEngines.h"
#include "core/NotchState.h"
#include "core/NotchTab.h"
#include "fakes/FakePlatform.h"
#include "fakes/FakeProcessMemory.h"
#include "platform/Platform.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"

// A tab left gives back its view, its types, the faces only it drew with and
// what the window's scene graph kept for it once the notch rests on another
// tab; opened again, it is made anew and shows what it showed before, on the
// scene graph the binary runs with (software or OpenGL).
namespace ReleasedTab {

// A view made anew on OpenGL may place its glyphs and pictures elsewhere in
// the textures they are drawn from, and a few edge pixels then land some
// levels apart; a text or a picture that failed to show changes hundreds.
constexpr int kLevels = 3;
constexpr int kPixelsPerStrayPixel = 2000;

// How many pixels of two pictures of one size differ by more than `levels`
// in a channel; all of them when the sizes differ.
inline qsizetype differingPixels(const QImage& a, const QImage& b, int levels) {
    if (a.size() != b.size()) return qsizetype(a.width()) * a.height();
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            const int apart =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (apart > levels) ++differing;
        }
    return differing;
}

inline void expectTheSameWhenOpenedAgain() {
    using Tab = NotchTab::Tab;
    SteppedAnimations clock;
    FakePlatform platform;
    auto memory = std::make_unique<FakeProcessMemory>();
    FakeProcessMemory& released = *memory;
    Platform::install<ProcessMemory>(std::move(memory));
    NotchState::Geometry screen;
    screen.notchSize = {185, 32};
    screen.hasNotch = true;
    NotchState state(screen);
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
    // The window's next frame frees what its scene graph kept.
    view.grab();

    showTab(Tab::Calendar);
    ASSERT_NE(current(), nullptr);
    EXPECT_LE(differingPixels(view.grab(current()), before, kLevels),
              qsizetype(before.width()) * before.height() / kPixelsPerStrayPixel);
    EXPECT_TRUE(view.errors().isEmpty()) << view.errors().toStdString();
}

}  // namespace ReleasedTab
