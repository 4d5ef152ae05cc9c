#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "core/HoverTargetsTrim.h"

namespace {

// Three hover handlers under the pointer and an item that moves at every
// frame, so that each frame hands the hover to the handlers again.
constexpr char kScene[] = R"(
import QtQuick
Window {
    width: 120; height: 80; visible: true
    Item { anchors.fill: parent; HoverHandler {} HoverHandler {} HoverHandler {} }
    Rectangle {
        width: 10; height: 10
        NumberAnimation on x { from: 0; to: 100; duration: 400; loops: Animation.Infinite }
    }
}
)";
constexpr int kHandlers = 3;
constexpr int kFrames = 20;

// The handlers the pointing device's list holds once the pointer has rested
// in the window for kFrames frames.
qsizetype heldAfterRest(bool followed) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window) {
        ADD_FAILURE() << component.errorString().toStdString();
        return -1;
    }
    if (followed) HoverTargetsTrim::follow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseMove(window.get(), QPoint(60, 40));
    int frames = 0;
    QObject::connect(window.get(), &QQuickWindow::afterAnimating, [&frames] { ++frames; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames >= kFrames; }, 20000))
        << "only " << frames << " frames drawn";
    return HoverTargetsTrim::heldTargets();
}

}  // namespace

// A resting pointer over moving items leaves a followed window's list
// holding one frame's handlers at most, where Qt's own grows at every frame.
TEST(HoverTargetsTrimTest, AFollowedWindowHoldsOneFramesHandlersAtMost) {
    const qsizetype unfollowed = heldAfterRest(false);
    if (unfollowed < kHandlers * kFrames / 2)
        GTEST_SKIP() << "this Qt empties the list itself (" << unfollowed << " held)";
    EXPECT_LE(heldAfterRest(true), kHandlers);
}
