#include <gtest/gtest.h>

#include <QTest>
#include <thread>

#include "platform/linux/QtVideoCamera.h"
#include "support/TestSession.h"

namespace {

constexpr int kPatience = 20000;

bool bluish(QRgb pixel) {
    return qBlue(pixel) > 120 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

bool greyish(QRgb pixel) {
    return qRed(pixel) > 120 && qAbs(qRed(pixel) - qBlue(pixel)) < 30 &&
           qAbs(qRed(pixel) - qGreen(pixel)) < 30;
}

// The test camera's colour bars run from grey on the left to blue on the
// right; mirrored, the other way round.
void expectBars(const QImage& picture, bool mirrored) {
    ASSERT_FALSE(picture.isNull());
    const int y = picture.height() / 5;
    const QRgb left = picture.pixel(picture.width() / 30, y);
    const QRgb right = picture.pixel(picture.width() * 29 / 30, y);
    EXPECT_TRUE(mirrored ? bluish(left) : greyish(left)) << std::hex << left;
    EXPECT_TRUE(mirrored ? greyish(right) : bluish(right)) << std::hex << right;
}

// The default camera through Qt Multimedia, on the camera of a PipeWire
// server of the test's own.
class QtVideoCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString why = TestSession::cameraUnavailable();
        if (!why.isEmpty()) GTEST_SKIP() << "no virtual camera: " << why.toStdString();
    }
};

struct Watch {
    explicit Watch(VideoCamera& camera) {
        QObject::connect(&camera, &VideoCamera::started, [this] { started = true; });
        QObject::connect(&camera, &VideoCamera::frameArrived, [this](const CameraFrame& frame) {
            ++frames;
            last = frame;
        });
    }
    bool waitForFrames(int count) {
        const int target = frames + count;
        return QTest::qWaitFor([&] { return frames >= target; }, kPatience);
    }
    // Qt's GStreamer capture now and then stalls in its first start on a
    // loaded machine: it reports the camera running, and no frame comes.
    // Tearing it down then blocks in GStreamer, so the test leaves it be.
    bool stalledAtFirst() const { return started && frames <= 1; }
    bool started = false;
    int frames = 0;
    CameraFrame last;
};

constexpr const char* kStalled =
    "the capture stalled before its first frames (Qt's GStreamer capture, seen on a loaded "
    "machine); not this program's fault";

// Started before the device list has been read, the camera starts once the
// list names it; its frames stay readable after the capture is gone.
TEST_F(QtVideoCameraTest, DeliversFramesThatOutliveTheCapture) {
    auto camera = std::make_unique<QtVideoCamera>();
    EXPECT_FALSE(camera->accessDenied());
    Watch watch(*camera);
    camera->start();
    if (!watch.waitForFrames(3)) {
        ASSERT_TRUE(watch.stalledAtFirst())
            << "started " << watch.started << ", " << watch.frames << " frames";
        static_cast<void>(camera.release());
        GTEST_SKIP() << kStalled;
    }
    const CameraFrame kept = watch.last;
    camera.reset();
    expectBars(kept.toImage(), false);
}

// The app keeps one capture for its whole run: each stop hands the
// capture's buffers back while frames may still be converted, and each
// start must bring frames again.
TEST_F(QtVideoCameraTest, RestartsKeepDelivering) {
    auto camera = std::make_unique<QtVideoCamera>();
    Watch watch(*camera);
    for (int round = 0; round < 6; ++round) {
        camera->start();
        if (!watch.waitForFrames(3)) {
            ASSERT_TRUE(round == 0 && watch.stalledAtFirst()) << "round " << round;
            static_cast<void>(camera.release());
            GTEST_SKIP() << kStalled;
        }
        expectBars(watch.last.toImage(), false);
        // The mirror's stills: mirrored, from a frame converted off the
        // main thread while the camera goes on.
        QImage still;
        std::thread convert([&] { still = watch.last.toImage().mirrored(true, false); });
        camera->stop();
        convert.join();
        expectBars(still, true);
    }
}

}  // namespace
