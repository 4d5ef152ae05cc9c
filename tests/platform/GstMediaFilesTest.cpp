/*
 * Runs GstMediaFiles on small files made on the spot and checks the decoded samples, the durations
 * and a video frame. The sound is computed here and written as WAV, while the video comes from the
 * gst-launch-1.0 program, which has to be installed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>

#include "platform/PcmWav.h"
#include "platform/linux/gstreamer/GstMediaFiles.h"

namespace {

// Two seconds of a 1 kHz tone at half scale, mono, 16 bits at 44.1 kHz.
QString writeTone(const QTemporaryDir& dir) {
    std::vector<qint16> samples(88200);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(16384 * std::sin(2 * std::numbers::pi * 1000 * double(i) / 44100));
    const QString path = dir.filePath("tone.wav");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pcmWav(samples, 44100));
    return path;
}

}  // namespace

TEST(GstMediaFiles, DecodesAudioToInterleavedFloats) {
    QTemporaryDir dir;
    const QString path = writeTone(dir);
    GstMediaFiles files;
    long frames = 0;
    int channels = 0;
    double rate = 0;
    float loudest = 0;
    // The sound may arrive in several blocks, so the frames are added up. A block holds count
    // frames of ch samples each, hence the count * ch floats.
    EXPECT_TRUE(files.readAudio(path, [&](const float* samples, long count, int ch, double hz) {
        frames += count;
        channels = ch;
        rate = hz;
        for (long i = 0; i < count * ch; ++i) loudest = std::max(loudest, std::abs(samples[i]));
    }));
    EXPECT_EQ(frames, 88200);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 44100);
    // The tone peaks at 16384 of 32768, which is 0.5 as a float.
    EXPECT_NEAR(loudest, 0.5, 0.01);
    ASSERT_TRUE(files.duration(path));
    EXPECT_NEAR(*files.duration(path), 2.0, 0.01);
    EXPECT_FALSE(files.frame(path, 0, {320, 320})) << "no video in a sound file";

    // The name promises a sound file but the content is plain text, so the content must decide.
    const QString text = dir.filePath("notes.wav");
    QFile file(text);
    file.open(QIODevice::WriteOnly);
    file.write("no sound here");
    file.close();
    EXPECT_FALSE(files.readAudio(text, [](const float*, long, int, double) {}));
    EXPECT_FALSE(files.duration(text));
}

TEST(GstMediaFiles, TakesAFrameOfAVideoNoLargerThanAsked) {
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.avi");
    // 50 frames at 25 a second last 2 seconds. No shell is involved, so each "!" is passed on as
    // it stands, and execute() waits until the file is finished.
    const int made = QProcess::execute(
        "gst-launch-1.0", {"-q", "videotestsrc", "num-buffers=50", "pattern=red", "!",
                           "video/x-raw,width=640,height=360,framerate=25/1", "!", "jpegenc", "!",
                           "avimux", "!", "filesink", "location=" + path});
    ASSERT_EQ(made, 0);
    GstMediaFiles files;
    ASSERT_TRUE(files.duration(path));
    EXPECT_NEAR(*files.duration(path), 2.0, 0.05);
    const std::optional<QImage> frame = files.frame(path, 1.0, {320, 320});
    ASSERT_TRUE(frame);
    // 640x360 has to be halved to fit into 320x320 with its proportions kept, which gives 320x180
    // with its middle at (160, 90).
    EXPECT_EQ(frame->size(), QSize(320, 180));
    const QColor middle = frame->pixelColor(160, 90);
    // JPEG is lossy, so the red is checked with a margin.
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}
