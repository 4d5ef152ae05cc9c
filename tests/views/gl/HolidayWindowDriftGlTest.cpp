#include <QQuickWindow>

#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/linux/X11WindowPixels.h"
#include "support/ViewHarness.h"
#include "views/HolidayLayerItem.h"

namespace {

// On an X server, with the OpenGL scene graph: once nothing else in the
// window moves, the emoji move in what the window shows while it draws no
// frame of its own, and going back to its frames leaves nothing of them
// where they were drawn.
TEST(HolidayWindowDriftOnX11, MovesTheEmojiWithoutFramesOfTheWindow) {
    FakePlatform platform;
    Platform::install<WindowPixels>(std::make_unique<X11WindowPixels>());
    ASSERT_TRUE(Platform::get<WindowPixels>().isAvailable());
    ViewHarness view(
        "HolidayLayer.qml", QSize(200, 100),
        {{"holiday", QVariant::fromValue(*Holiday::make("christmas"))}, {"reduceMotion", false}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    auto* layer = qobject_cast<HolidayLayerItem*>(view.root());
    QQuickWindow* window = layer->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto step = [&] {
        platform.clock.advance(1.0 / 24);
        QTest::qWait(5);
    };
    for (int i = 0; i < 400 && !layer->drawsIntoWindow(); ++i) step();
    ASSERT_TRUE(layer->drawsIntoWindow());
    // The frames the layer asked for as it went there are drawn.
    QTest::qWait(200);

    WindowPixels& pixels = Platform::get<WindowPixels>();
    const QRect whole(QPoint(0, 0), (QSizeF(window->size()) * window->devicePixelRatio()).toSize());
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    const QImage before = pixels.read(window, {whole}).value(0);
    for (int i = 0; i < 24; ++i) step();
    const QImage after = pixels.read(window, {whole}).value(0);
    ASSERT_FALSE(before.isNull());
    EXPECT_NE(before, after);
    EXPECT_EQ(frames.count(), 0);
    EXPECT_TRUE(layer->drawsIntoWindow());

    // Out of the window, nothing of them stays: what shows is the window's
    // own frame of the gradient alone.
    view.set("reduceMotion", true);
    QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
    window->update();
    ASSERT_TRUE(drawn.wait(5000));
    QTest::qWait(50);
    EXPECT_FALSE(layer->drawsIntoWindow());
    const QImage left = pixels.read(window, {whole}).value(0);
    EXPECT_EQ(left, window->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace
