#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <memory>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "mirror/CameraModel.h"
#include "mirror/MirrorViewModel.h"
#include "mirror/camera/ColourBars.h"
#include "platform/Platform.h"
#include "platform/linux/gstreamer/GstVideoCamera.h"
#include "support/ViewHarness.h"

namespace {

// The open mirror tab on the camera of a PipeWire server of the test's own,
// through our GStreamer pipeline: its card shows the camera's live picture,
// mirrored, frame after frame.
TEST(MirrorCameraViewTest, TheOpenMirrorShowsTheCamerasLivePicture) {
    FakePlatform platform;
    Platform::install<VideoCamera>(std::make_unique<GstVideoCamera>());
    NotchState state{NotchState::Geometry{QSizeF(185, 32), true}};
    state.setIsExpanded(true);
    platform.clock.advance(NotchState::openingTime() + 1);
    ViewHarness view("MirrorView.qml", {362, 230}, {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_TRUE(view.root()) << view.errors().toStdString();
    CameraModel* camera = view.root()->findChild<MirrorViewModel*>()->camera();
    QQuickItem* card = view.find("card");
    ASSERT_TRUE(card);

    // The test camera's colour bars run from grey on its left to blue on its
    // right: the card shows blue on the left and grey on the right.
    int pictures = 0;
    QImage shot;
    const bool live = QTest::qWaitFor(
        [&] {
            camera->drainFrames();
            QCoreApplication::processEvents();
            if (camera->live().isNull()) return false;
            shot = view.grab(card);
            const int y = shot.height() / 5;
            const bool bars = bluish(shot.pixel(shot.width() / 10, y)) &&
                              greyish(shot.pixel(shot.width() * 9 / 10, y));
            return bars && ++pictures >= 3;
        },
        20000);
    EXPECT_TRUE(live) << "failed: " << camera->failed() << ", pictures: " << pictures;
    EXPECT_FALSE(camera->failed());
    EXPECT_TRUE(camera->ready());
}

}  // namespace
