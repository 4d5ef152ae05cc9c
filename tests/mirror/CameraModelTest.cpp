#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <atomic>

#include "fakes/FakePlatform.h"
#include "mirror/CameraModel.h"
#include "mirror/CameraSession.h"

namespace {

// A 2 × 1 picture, red on the left and blue on the right.
QImage redBlue() {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    return picture;
}

// A capture frame whose conversion lasts until the camera stops, or at most
// a second, and notes whether the camera stopped under it (the capture's
// buffers would be gone).
class HeldFrame : public CameraFrame::Source {
public:
    explicit HeldFrame(const FakeVideoCamera& camera) : m_camera(camera) {}

    QImage toImage() const override {
        const int stops = m_camera.stops;
        began.release();
        const QDeadlineTimer deadline(1000);
        while (m_camera.stops == stops && !deadline.hasExpired()) QThread::msleep(1);
        stoppedUnderIt = m_camera.stops != stops;
        return redBlue();
    }

    mutable QSemaphore began;
    mutable std::atomic<bool> stoppedUnderIt = false;

private:
    const FakeVideoCamera& m_camera;
};

class CameraModelTest : public ::testing::Test {
protected:
    // Lets the frame queue finish and its results reach the model.
    void settle(CameraModel& model) {
        model.drainFrames();
        QCoreApplication::processEvents();
    }

    FakePlatform platform;
};

TEST_F(CameraModelTest, StartsAndStopsTheSharedCameraOnce) {
    CameraModel model;
    model.start();
    model.start();
    EXPECT_EQ(platform.camera.starts, 1);
    EXPECT_FALSE(model.ready());
    platform.camera.run();
    EXPECT_TRUE(model.ready());

    model.stop();
    model.stop();
    EXPECT_EQ(platform.camera.stops, 1);
    EXPECT_TRUE(model.ready());
    model.start();
    EXPECT_EQ(platform.camera.starts, 2);
    EXPECT_TRUE(model.ready());
}

TEST_F(CameraModelTest, ScreensShareOneCaptureCountedByItsUsers) {
    auto first = std::make_unique<CameraModel>();
    first->start();
    platform.camera.run();
    CameraModel second;
    second.start();
    // The second mirror finds the camera running.
    EXPECT_TRUE(second.ready());
    EXPECT_EQ(platform.camera.starts, 1);
    EXPECT_EQ(CameraSession::shared().capturingCount(), 2);

    first.reset();
    EXPECT_EQ(platform.camera.stops, 0);
    EXPECT_EQ(CameraSession::shared().capturingCount(), 1);
    second.stop();
    EXPECT_EQ(platform.camera.stops, 1);
    EXPECT_EQ(CameraSession::shared().capturingCount(), 0);
}

TEST_F(CameraModelTest, CameraStopsOnlyOnceTheFrameInWorkIsConverted) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "mirror destroyed" : "mirror stopped");
        const int stops = platform.camera.stops;
        auto model = std::make_unique<CameraModel>();
        model->start();
        platform.camera.run();
        auto frame = std::make_shared<HeldFrame>(platform.camera);
        platform.camera.deliver(CameraFrame(frame));
        ASSERT_TRUE(frame->began.tryAcquire(1, 10000));

        if (destroy) {
            model.reset();
        } else {
            model->stop();
            model->drainFrames();
        }
        EXPECT_EQ(platform.camera.stops, stops + 1);
        EXPECT_FALSE(frame->stoppedUnderIt);
    }
}

// A camera that fails (unplugged, taken) is shown as failed; the next
// mirror that wants it starts it again.
TEST_F(CameraModelTest, FailedCameraIsTriedAgainByTheNextMirror) {
    CameraModel first;
    first.start();
    platform.camera.run();
    platform.camera.fail();
    EXPECT_FALSE(first.ready());
    EXPECT_TRUE(first.failed());

    CameraModel second;
    second.start();
    EXPECT_EQ(platform.camera.starts, 2);
    platform.camera.run();
    for (const CameraModel* model : {&first, &second}) {
        EXPECT_TRUE(model->ready());
        EXPECT_FALSE(model->failed());
    }
}

// A camera that stops sending frames without an error is started anew; one
// that does not answer is shown unavailable, and nothing keeps polling for
// it while it is: a camera that answers later starts then.
TEST_F(CameraModelTest, SilentCameraIsRestartedThenShownUnavailable) {
    const int idleTimers = platform.clock.activeTimerCount();
    CameraModel model;
    model.start();
    platform.camera.run();
    for (int second = 0; second < 5; ++second) {
        platform.clock.advance(1);
        platform.camera.deliver(redBlue());
    }
    settle(model);
    EXPECT_EQ(platform.camera.stops, 0) << "frames come: no restart";

    // Silent for the timeout, counted from the check after the last frame.
    platform.clock.advance(CameraSession::kFrameTimeout + 1);
    EXPECT_EQ(platform.camera.stops, 1);
    EXPECT_EQ(platform.camera.starts, 2);
    EXPECT_TRUE(model.ready()) << "the restart is not shown";
    EXPECT_FALSE(model.failed());

    // The new capture never starts.
    platform.clock.advance(CameraSession::kStartPatience - 1);
    EXPECT_FALSE(model.failed());
    platform.clock.advance(1);
    EXPECT_TRUE(model.failed());
    EXPECT_FALSE(model.ready());
    EXPECT_EQ(platform.clock.activeTimerCount(), idleTimers);
    EXPECT_EQ(platform.camera.starts, 2);

    platform.camera.run();
    EXPECT_TRUE(model.ready());
    EXPECT_FALSE(model.failed());
    model.stop();
    EXPECT_EQ(platform.clock.activeTimerCount(), idleTimers);
}

TEST_F(CameraModelTest, CameraThatNeverStartsIsShownUnavailable) {
    CameraModel model;
    model.start();
    platform.clock.advance(CameraSession::kStartPatience);
    EXPECT_TRUE(model.failed());
    EXPECT_EQ(platform.camera.stops, 0) << "still wanted: a camera may come";

    // The next mirror tries again.
    model.stop();
    model.start();
    EXPECT_FALSE(model.failed());
    platform.camera.run();
    EXPECT_TRUE(model.ready());
}

TEST_F(CameraModelTest, RefusedCameraIsNeverStarted) {
    platform.camera.denied = true;
    CameraModel model;
    model.start();
    EXPECT_TRUE(model.denied());
    EXPECT_FALSE(model.ready());
    EXPECT_EQ(platform.camera.starts, 0);
    model.stop();
    EXPECT_EQ(platform.camera.stops, 0);
}

TEST_F(CameraModelTest, StillsAreMirroredAndTakenAtMostEveryFifthOfASecond) {
    CameraModel model;
    model.start();
    platform.camera.run();
    int stills = 0;
    QObject::connect(&model, &CameraModel::snapshotChanged, [&] { ++stills; });

    struct Step {
        double after;  // seconds since the previous frame
        int expected;  // stills taken so far
    };
    for (const Step& step :
         {Step{0, 1}, Step{0.1, 1}, Step{0.1, 1}, Step{0.05, 2}, Step{0.2, 2}, Step{0.01, 3}}) {
        platform.clock.advance(step.after);
        platform.camera.deliver(redBlue());
        settle(model);
        EXPECT_EQ(stills, step.expected) << "after " << step.after;
    }
    EXPECT_EQ(model.snapshot().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(model.frame().isNull());
    // The live picture as the camera sees it: the view mirrors it.
    EXPECT_EQ(model.live().pixel(0, 0), qRgb(255, 0, 0));
}

class BlurTest : public CameraModelTest {
protected:
    BlurTest() {
        QImage mask(1, 1, QImage::Format_Grayscale8);
        mask.fill(255);
        platform.segmentation.setMask(mask);
        model.setBlur(true);
        model.start();
        platform.camera.run();
    }
    CameraModel model;
};

TEST_F(BlurTest, OneFrameInFlightTheOthersDropped) {
    for (int i = 0; i < 3; ++i) platform.camera.deliver(redBlue());
    settle(model);
    EXPECT_EQ(platform.segmentation.calls, 1);
    // The person covers the whole picture: it stays sharp, mirrored.
    ASSERT_FALSE(model.frame().isNull());
    EXPECT_EQ(model.frame().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(model.snapshot().isNull());

    platform.camera.deliver(redBlue());
    settle(model);
    EXPECT_EQ(platform.segmentation.calls, 2);
}

TEST_F(BlurTest, FrameInFlightWhenBlurGoesOffIsNotShown) {
    platform.camera.deliver(redBlue());
    model.setBlur(false);
    settle(model);
    EXPECT_TRUE(model.frame().isNull());

    model.setBlur(true);
    platform.camera.deliver(redBlue());
    settle(model);
    EXPECT_EQ(platform.segmentation.calls, 2);
    EXPECT_FALSE(model.frame().isNull());
}

TEST_F(BlurTest, FrameWithoutMaskIsDroppedKeepingThePrevious) {
    platform.camera.deliver(redBlue());
    settle(model);
    const QImage shown = model.frame();
    platform.segmentation.setMask({});
    platform.camera.deliver(redBlue());
    settle(model);
    EXPECT_EQ(model.frame(), shown);
}

TEST_F(CameraModelTest, BlurStaysOffWithoutASegmentation) {
    platform.segmentation.available = false;
    CameraModel model;
    model.setBlur(true);
    EXPECT_FALSE(model.blur());
    model.start();
    platform.camera.run();
    platform.camera.deliver(redBlue());
    settle(model);
    EXPECT_EQ(platform.segmentation.calls, 0);
    EXPECT_FALSE(model.snapshot().isNull());
}

}  // namespace
