/*
 * Runs the real camera class on a virtual V4L2 camera that a GStreamer process feeds with a test
 * picture. The device and the feeding program are looked for first, and the test is skipped if
 * either is absent. The feeder starts before the camera and outlives its capture.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/linux/QtVideoCamera.h"

namespace {

// The node of a v4l2loopback device, whose name the module sets.
QString loopbackDevice() {
    const QDir devices("/sys/class/video4linux");
    for (const QString& entry : devices.entryList({"video*"}, QDir::Dirs | QDir::System)) {
        QFile name(devices.filePath(entry + "/name"));
        if (!name.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = name.readAll();
        if (text.contains("Dummy video device") || text.contains("loopback"))
            return "/dev/" + entry;
    }
    // An empty result makes the test skip instead of fail.
    return {};
}

TEST(QtVideoCameraTest, DeliversFramesOfAVirtualCamera) {
    const QString device = loopbackDevice();
    if (device.isEmpty())
        GTEST_SKIP() << "no virtual V4L2 camera: the v4l2loopback module is not loaded on this "
                        "machine (a container cannot load kernel modules)";
    const QString gst = QStandardPaths::findExecutable("gst-launch-1.0");
    if (gst.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 is missing: nothing can feed " << device.toStdString();

    // A test picture feeds the loopback device for as long as the test runs.
    QProcess feeder;
    // No shell is involved, so each "!" is passed as an argument of its own.
    feeder.start(gst, {"-q", "videotestsrc", "is-live=true", "!",
                       "video/x-raw,width=640,height=480", "!", "v4l2sink", "device=" + device});
    ASSERT_TRUE(feeder.waitForStarted());

    QtVideoCamera camera;
    ASSERT_FALSE(camera.accessDenied());
    bool started = false;
    int frames = 0;
    QImage picture;
    QObject::connect(&camera, &VideoCamera::started, [&] { started = true; });
    QObject::connect(&camera, &VideoCamera::frameArrived, [&](const CameraFrame& frame) {
        ++frames;
        // Converted inside the handler, while the frame is at hand.
        picture = frame.toImage();
    });
    camera.start();
    // The feeder may have started without sending pictures yet, hence the long limit. The wait
    // runs the event loop, which lets queued signals arrive.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames >= 3; }, 20000));
    EXPECT_TRUE(started);
    EXPECT_EQ(picture.size(), QSize(640, 480));
    camera.stop();

    feeder.kill();
    feeder.waitForFinished();
}

}  // namespace
