#include <gst/gst.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "mirror/camera/ColourBars.h"
#include "platform/linux/DeviceNodeVideoCamera.h"
#include "platform/linux/gstreamer/GstVideoCamera.h"

namespace {

constexpr int kPatience = 20000;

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

// The default camera through our GStreamer pipeline, on the camera of a
// PipeWire server of the test's own.
class GstVideoCameraTest : public ::testing::Test {};

struct Watch {
    explicit Watch(VideoCamera& camera) {
        QObject::connect(&camera, &VideoCamera::started, [this] { ++starts; });
        QObject::connect(&camera, &VideoCamera::failed, [this] { ++failures; });
        QObject::connect(&camera, &VideoCamera::frameArrived, [this](const CameraFrame& frame) {
            ++frames;
            last = frame;
        });
    }
    bool waitForFrames(int count) {
        const int target = frames + count;
        return QTest::qWaitFor([&] { return frames >= target || failures > 0; }, kPatience) &&
               failures == 0;
    }
    int starts = 0;
    int failures = 0;
    int frames = 0;
    CameraFrame last;
};

// The camera runs at the mirror's size, though the test camera offers only
// ranges of sizes; its frames stay readable after the camera is gone.
TEST_F(GstVideoCameraTest, DeliversFramesThatOutliveTheCamera) {
    auto camera = std::make_unique<GstVideoCamera>();
    EXPECT_FALSE(camera->accessDenied());
    Watch watch(*camera);
    camera->start();
    ASSERT_TRUE(watch.waitForFrames(3)) << watch.frames << " frames";
    EXPECT_EQ(watch.starts, 1);
    const CameraFrame kept = watch.last;
    camera.reset();
    const QImage picture = kept.toImage();
    EXPECT_EQ(picture.size(), QSize(640, 480));
    expectBars(picture, false);
}

// Each stop hands the pipeline's buffers back while a frame may still be
// read on another thread, and each start must bring frames again.
TEST_F(GstVideoCameraTest, RestartsKeepDelivering) {
    GstVideoCamera camera;
    Watch watch(camera);
    for (int round = 0; round < 6; ++round) {
        camera.start();
        ASSERT_TRUE(watch.waitForFrames(3)) << "round " << round << ", " << watch.frames;
        EXPECT_EQ(watch.starts, round + 1);
        // The mirror's stills: mirrored, off the main thread, while the
        // camera stops.
        QImage still;
        std::thread convert(
            [frame = watch.last, &still] { still = frame.toImage().mirrored(true, false); });
        camera.stop();
        convert.join();
        expectBars(still, true);
    }
}

// While the main thread is busy, the camera waits with one frame for it and
// drops the rest instead of queueing them.
TEST_F(GstVideoCameraTest, HandsOverOneFrameAtATime) {
    GstVideoCamera camera;
    Watch watch(camera);
    camera.start();
    ASSERT_TRUE(watch.waitForFrames(1));
    const int before = watch.frames;
    // Several of the camera's frame times.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(watch.frames, before + 1);
    EXPECT_TRUE(watch.waitForFrames(2)) << "frames go on after the wait";
}

// A camera that only PipeWire serves, with no device node on the machine, is
// found through the server's socket.
TEST_F(GstVideoCameraTest, FindsACameraOnlyPipeWireServes) {
    QTemporaryDir devices;
    DeviceNodeVideoCamera camera([] { return std::make_unique<GstVideoCamera>(); }, devices.path());
    Watch watch(camera);
    camera.start();
    ASSERT_TRUE(watch.waitForFrames(2)) << watch.frames << " frames";
    EXPECT_EQ(watch.starts, 1);
}

// A camera that sends JPEG pictures only, as many USB cameras do: colour
// bars encoded by GStreamer, listed by a device provider of the test's own
// while the machine's providers are put aside.
struct JpegCamera {
    GstDevice parent;
};
struct JpegCameraClass {
    GstDeviceClass parent;
};
G_DEFINE_TYPE(JpegCamera, jpeg_camera, GST_TYPE_DEVICE)

void jpeg_camera_init(JpegCamera*) {}
void jpeg_camera_class_init(JpegCameraClass* type) {
    GST_DEVICE_CLASS(type)->create_element = [](GstDevice*, const gchar* name) {
        GstElement* bin = gst_parse_bin_from_description(
            "videotestsrc is-live=true ! video/x-raw,framerate=25/1 ! jpegenc", TRUE, nullptr);
        if (bin && name) gst_object_set_name(GST_OBJECT(bin), name);
        return bin;
    };
}

struct JpegCameras {
    GstDeviceProvider parent;
    // Looks so far, and whether one ran on the main thread.
    static inline std::atomic<int> looks = 0;
    static inline std::atomic<bool> lookedOnTheMainThread = false;
    // While set, a look waits.
    static inline std::atomic<bool> holdLooks = false;
};
struct JpegCamerasClass {
    GstDeviceProviderClass parent;
};
G_DEFINE_TYPE(JpegCameras, jpeg_cameras, GST_TYPE_DEVICE_PROVIDER)

void jpeg_cameras_init(JpegCameras*) {}
void jpeg_cameras_class_init(JpegCamerasClass* type) {
    GST_DEVICE_PROVIDER_CLASS(type)->probe = [](GstDeviceProvider*) {
        ++JpegCameras::looks;
        if (QThread::currentThread() == qApp->thread()) JpegCameras::lookedOnTheMainThread = true;
        while (JpegCameras::holdLooks) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        GstCaps* caps = gst_caps_from_string("image/jpeg,width=[1,2000],height=[1,2000]");
        gpointer camera = g_object_new(jpeg_camera_get_type(), "display-name", "JPEG camera",
                                       "device-class", "Video/Source", "caps", caps, nullptr);
        gst_caps_unref(caps);
        return g_list_append(nullptr, gst_object_ref_sink(camera));
    };
    gst_device_provider_class_set_static_metadata(GST_DEVICE_PROVIDER_CLASS(type), "JPEG cameras",
                                                  "Video/Source", "Test cameras", "Tests");
}

class JpegCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        gst_init(nullptr, nullptr);
        static const bool registered = gst_device_provider_register(
            nullptr, "brimlettestjpegcameras", GST_RANK_PRIMARY, jpeg_cameras_get_type());
        ASSERT_TRUE(registered);
        for (const char* name : {"pipewiredeviceprovider", "v4l2deviceprovider"}) {
            GstDeviceProviderFactory* factory = gst_device_provider_factory_find(name);
            if (!factory) continue;
            m_putAside.push_back(
                {factory, gst_plugin_feature_get_rank(GST_PLUGIN_FEATURE(factory))});
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
        }
    }
    void TearDown() override {
        for (const auto& [factory, rank] : m_putAside) {
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), rank);
            gst_object_unref(factory);
        }
    }

private:
    std::vector<std::pair<GstDeviceProviderFactory*, guint>> m_putAside;
};

// The JPEG pictures are decoded into the mirror's frames, at the mirror's
// size though the camera offers any.
TEST_F(JpegCameraTest, DecodesAJpegOnlyCamera) {
    GstVideoCamera camera;
    Watch watch(camera);
    camera.start();
    ASSERT_TRUE(watch.waitForFrames(3)) << watch.frames << " frames";
    const QImage picture = watch.last.toImage();
    EXPECT_EQ(picture.size(), QSize(640, 480));
    expectBars(picture, false);
    EXPECT_FALSE(JpegCameras::lookedOnTheMainThread) << "the main thread waited for the look";
}

// A camera stopped while it looks for a camera starts none when the look
// ends; started again, it starts one.
TEST_F(JpegCameraTest, StopWhileLookingStartsNothing) {
    GstVideoCamera camera;
    Watch watch(camera);
    JpegCameras::holdLooks = true;
    const int looks = JpegCameras::looks;
    camera.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return JpegCameras::looks > looks; }, kPatience));
    camera.stop();
    JpegCameras::holdLooks = false;
    QTest::qWait(1500);
    EXPECT_EQ(watch.starts, 0);
    EXPECT_EQ(watch.frames, 0);

    camera.start();
    ASSERT_TRUE(watch.waitForFrames(1));
    EXPECT_EQ(watch.starts, 1);
}

}  // namespace
