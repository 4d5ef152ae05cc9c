/*
 * Decodes local audio and video files into float samples, a length in seconds or a single picture,
 * blocking the calling thread until the answer is there. Audio reading and frame grabbing each
 * build a pipeline of their own for the call, so nothing is kept between calls. Such a pipeline
 * must be opened, which prerolls it, before its sink is read; the audio reader then sets it
 * playing and pulls to the end, while the frame grabber leaves it paused. GStreamer's threads link
 * the decoder's streams as they appear and report back through two atomic flags. The length comes
 * from GStreamer's discoverer instead.
 */
#include "platform/linux/gstreamer/GstMediaFiles.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>
#include <gst/video/video.h>

#include <QUrl>
#include <cmath>

#include "platform/linux/gstreamer/GstRuntime.h"

namespace {

// How long a file may keep the decoder without handing out anything.
constexpr GstClockTime kStallTimeout = 10 * GST_SECOND;

// The file's decoder feeding one branch of converters into an application
// sink: raw audio as interleaved floats, or video frames as 32-bit pixels.
// Streams of the other kind end in a sink that drops them.
class DecodePipeline {
public:
    enum class Kind { Audio, Video };

    // A failure on the way leaves m_sink null, which is how open() learns of it; the destructor
    // copes with either outcome.
    DecodePipeline(const QString& path, Kind kind) : m_kind(kind) {
        ensureGstreamer();
        m_pipeline = gst_pipeline_new(nullptr);
        GstElement* source = gst_element_factory_make("uridecodebin", nullptr);
        GstElement* convert = gst_element_factory_make(
            kind == Kind::Audio ? "audioconvert" : "videoconvert", nullptr);
        GstElement* scale =
            kind == Kind::Video ? gst_element_factory_make("videoscale", nullptr) : nullptr;
        GstElement* filter = gst_element_factory_make("capsfilter", nullptr);
        m_sink = gst_element_factory_make("appsink", nullptr);
        if (!m_pipeline || !source || !convert || (kind == Kind::Video && !scale) || !filter ||
            !m_sink) {
            // None of these is in a bin yet, so no other owner would release them. The pipeline
            // itself is left to the destructor.
            for (GstElement* e : {source, convert, scale, filter, m_sink})
                if (e) gst_object_unref(e);
            m_sink = nullptr;
            return;
        }
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        g_object_set(source, "uri", uri.constData(), nullptr);
        // Rate and channel count stay open, so the audio reader has to ask each sample for them.
        // For video, square pixels are demanded so that a picture's width and height alone give
        // its shape; the scaler makes up the difference.
        GstCaps* caps =
            kind == Kind::Audio
                ? gst_caps_from_string("audio/x-raw,format=F32LE,layout=interleaved")
                : gst_caps_from_string("video/x-raw,format=BGRx,pixel-aspect-ratio=1/1");
        g_object_set(filter, "caps", caps, nullptr);
        gst_caps_unref(caps);
        // Decoding runs as fast as it can; nothing is played.
        g_object_set(m_sink, "sync", FALSE, "max-buffers", 8u, nullptr);
        // The bin takes over the elements, and from here on releasing the pipeline releases them
        // too.
        gst_bin_add_many(GST_BIN(m_pipeline), source, convert, filter, m_sink, nullptr);
        if (scale) gst_bin_add(GST_BIN(m_pipeline), scale);
        // The source is missing from this chain because it has no pads until it has looked into
        // the file; padAdded() joins it to the first converter.
        const bool linked = scale ? gst_element_link_many(convert, scale, filter, m_sink, nullptr)
                                  : gst_element_link_many(convert, filter, m_sink, nullptr);
        if (!linked) {
            m_sink = nullptr;
            return;
        }
        // Set before the signals are connected, as padAdded() links to it.
        m_branch = convert;
        g_signal_connect(source, "pad-added", G_CALLBACK(&DecodePipeline::padAdded), this);
        g_signal_connect(source, "no-more-pads", G_CALLBACK(&DecodePipeline::noMorePads), this);
    }

    ~DecodePipeline() {
        if (!m_pipeline) return;
        // Going to NULL ends the streaming threads, which hold a bare pointer to this object
        // through the signals, and an element must be in NULL before its last reference goes.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
    DecodePipeline(const DecodePipeline&) = delete;
    DecodePipeline& operator=(const DecodePipeline&) = delete;

    // Prerolls the pipeline; false when the file cannot be decoded or holds
    // no stream of the wanted kind.
    bool open() {
        if (!m_sink) return false;
        if (gst_element_set_state(m_pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
            return false;
        // A settled pipeline is not enough: without a linked stream the sink would have nothing to
        // give.
        return settle() && g_atomic_int_get(&m_linked);
    }

    // Waits for the pipeline to preroll; gives up at once when the file
    // turned out to hold no stream of the wanted kind, which never would.
    bool settle() {
        // The wait is cut into 200 steps of 50 ms, 10 s in all, so that the flags are looked at
        // between them.
        constexpr GstClockTime kStep = 50 * GST_MSECOND;
        for (GstClockTime waited = 0; waited < kStallTimeout; waited += kStep) {
            switch (gst_element_get_state(m_pipeline, nullptr, nullptr, kStep)) {
                case GST_STATE_CHANGE_SUCCESS:
                case GST_STATE_CHANGE_NO_PREROLL:
                    return true;
                case GST_STATE_CHANGE_FAILURE:
                    return false;
                default:
                    // The decoder has announced all its streams and none went to the sink, so
                    // waiting on would only use up the timeout.
                    if (g_atomic_int_get(&m_noMorePads) && !g_atomic_int_get(&m_linked))
                        return false;
            }
        }
        return false;
    }

    GstElement* pipeline() const { return m_pipeline; }
    GstAppSink* sink() const { return GST_APP_SINK(m_sink); }

    // True once the pipeline reported an error.
    bool failed() const {
        GstBus* bus = gst_element_get_bus(m_pipeline);
        // Returns at once when there is no error, and throws away the other messages it passes.
        // The error is taken off the bus, so each one is reported once.
        GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        if (!message) return false;
        gst_message_unref(message);
        return true;
    }

private:
    // Runs on a GStreamer thread, hence the atomic access to the flags.
    static void padAdded(GstElement*, GstPad* pad, DecodePipeline* self) {
        GstCaps* caps = gst_pad_get_current_caps(pad);
        // A pad without negotiated caps yet is asked what it could carry; the first entry decides
        // the kind.
        if (!caps) caps = gst_pad_query_caps(pad, nullptr);
        const gchar* name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
        const bool wanted =
            g_str_has_prefix(name, self->m_kind == Kind::Audio ? "audio/" : "video/");
        gst_caps_unref(caps);
        // The first stream of the wanted kind gets the branch. A second audio track, say, goes to
        // a dropping sink like any foreign stream.
        if (wanted && !g_atomic_int_get(&self->m_linked)) {
            GstPad* target = gst_element_get_static_pad(self->m_branch, "sink");
            if (gst_pad_link(pad, target) == GST_PAD_LINK_OK) g_atomic_int_set(&self->m_linked, 1);
            gst_object_unref(target);
            return;
        }
        // Another stream: dropped, so that it never holds the others up.
        GstElement* drop = gst_element_factory_make("fakesink", nullptr);
        // Without "async" off, the pipeline's preroll would also wait for this sink to receive
        // data.
        g_object_set(drop, "sync", FALSE, "async", FALSE, nullptr);
        gst_bin_add(GST_BIN(self->m_pipeline), drop);
        // The new element starts in NULL while the pipeline is already on its way up; it must
        // catch up before it can take data.
        gst_element_sync_state_with_parent(drop);
        GstPad* target = gst_element_get_static_pad(drop, "sink");
        gst_pad_link(pad, target);
        gst_object_unref(target);
    }

    static void noMorePads(GstElement*, DecodePipeline* self) {
        g_atomic_int_set(&self->m_noMorePads, 1);
    }

    Kind m_kind;
    GstElement* m_pipeline = nullptr;
    GstElement* m_branch = nullptr;
    GstElement* m_sink = nullptr;
    // Both flags are written on GStreamer's threads and read by the thread that waits in settle().
    gint m_linked = 0;
    gint m_noMorePads = 0;
};

}  // namespace

GstMediaFiles::GstMediaFiles() = default;

// Returns false only when the file cannot be opened; reading that breaks off later still counts as
// success, with the chunks delivered so far.
bool GstMediaFiles::readAudio(const QString& path, const AudioChunk& chunk) {
    DecodePipeline decode(path, DecodePipeline::Kind::Audio);
    if (!decode.open()) return false;
    // Paused, the sink holds just its preroll buffer; playing lets the rest flow. At most eight
    // buffers queue up, so a slow receiver holds the decoder back instead of filling memory.
    gst_element_set_state(decode.pipeline(), GST_STATE_PLAYING);
    while (!gst_app_sink_is_eos(decode.sink())) {
        GstSample* sample = gst_app_sink_try_pull_sample(decode.sink(), kStallTimeout);
        if (!sample) break;  // the end, an error or a stall: what was read stands
        GstStructure* format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
        int channels = 0;
        int rate = 0;
        gst_structure_get_int(format, "channels", &channels);
        gst_structure_get_int(format, "rate", &rate);
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        GstMapInfo map;
        // The check on the channels also keeps the division below from dividing by zero; a sample
        // that fails it is skipped.
        if (channels > 0 && rate > 0 && buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            // A frame is one float per channel: 8192 bytes of stereo are 8192 / (4 * 2) = 1024
            // frames.
            const long frames = static_cast<long>(map.size / (sizeof(float) * channels));
            // The samples are valid only during this call, as the buffer is unmapped right after
            // it.
            chunk(reinterpret_cast<const float*>(map.data), frames, channels, rate);
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        // Looked at after the chunk is handed out, so that an error does not cost the sample in
        // hand.
        if (decode.failed()) break;
    }
    return true;
}

std::optional<double> GstMediaFiles::duration(const QString& path) {
    ensureGstreamer();
    GstDiscoverer* discoverer = gst_discoverer_new(kStallTimeout, nullptr);
    if (!discoverer) return {};
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), nullptr);
    std::optional<double> seconds;
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        const GstClockTime length = gst_discoverer_info_get_duration(info);
        // An unknown length is a marker value with all bits set, which would otherwise turn into
        // centuries. A valid 2500000000 ns gives 2.5.
        if (GST_CLOCK_TIME_IS_VALID(length))
            seconds = static_cast<double>(length) / static_cast<double>(GST_SECOND);
    }
    if (info) g_object_unref(info);
    g_object_unref(discoverer);
    return seconds;
}

std::optional<QImage> GstMediaFiles::frame(const QString& path, double seconds,
                                           const QSize& maxSize) {
    DecodePipeline decode(path, DecodePipeline::Kind::Video);
    if (!decode.open()) return {};
    // At zero or below, the frame prerolled by open() is already the one wanted.
    if (seconds > 0) {
        gst_element_seek_simple(
            decode.pipeline(), GST_FORMAT_TIME,
            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
            static_cast<gint64>(std::llround(seconds * GST_SECOND)));
        // The flushing seek discards the prerolled frame, so the pipeline has to preroll again at
        // the new position before a frame is pulled.
        if (!decode.settle()) return {};
    }
    // A paused pipeline offers its frame as the preroll sample; it never needs to play.
    GstSample* sample = gst_app_sink_try_pull_preroll(decode.sink(), kStallTimeout);
    if (!sample) return {};
    std::optional<QImage> image;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) && buffer &&
        gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const int width = GST_VIDEO_INFO_WIDTH(&info);
        const int height = GST_VIDEO_INFO_HEIGHT(&info);
        const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        // QImage reads stride * height bytes unchecked, so a shorter buffer is refused. The cast
        // makes the product 64 bits wide on 64-bit systems.
        if (width > 0 && height > 0 && map.size >= static_cast<gsize>(stride) * height) {
            const QImage view(map.data, width, height, stride, QImage::Format_RGB32);
            // The view only borrows the mapped memory, so the result must own its pixels before
            // the unmap. Pictures are never enlarged: with a limit of 640 × 640, 1920 × 1080
            // becomes 640 × 360 and 320 × 240 is copied as it is.
            image = view.size().boundedTo(maxSize) == view.size()
                        ? view.copy()
                        : view.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return image;
}
