/*
 * Plays one stream at a time through a playbin and turns its bus messages into a play state,
 * metadata and failure signals. Opening makes a session that owns the pipeline; the bus handler
 * queues each message from GStreamer's threads to the main thread, where it is checked against the
 * current session before it counts. Closing stops the pipeline at once but deletes the session
 * later. State changes are signalled only while a session is set, so closing is silent and the
 * code that handles an error or the stream's end signals the change itself.
 */
#include "platform/linux/gstreamer/GstStreamPlayer.h"

#include <gst/gst.h>

#include <memory>

#include "platform/PlatformLog.h"
#include "platform/linux/gstreamer/GstRuntime.h"

class GstStreamPlayer::Session : public QObject {
public:
    // Takes over the caller's reference to the pipeline; stop() releases it.
    explicit Session(GstElement* pipeline) : pipeline(pipeline) {}
    ~Session() override { stop(); }

    // Silences the stream and its messages at once.
    void stop() {
        // Runs twice for a closed stream, from close() and from the destructor; the second time
        // there is nothing left to do.
        if (!pipeline) return;
        GstBus* bus = gst_element_get_bus(pipeline);
        // Comes before the handler is removed, so that the stream's threads have ended by then.
        // The bus has a reference of its own here.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        gst_object_unref(pipeline);
        // Also tells handle() to ignore messages that were queued before the stop.
        pipeline = nullptr;
    }

    GstElement* pipeline;
    // True while handle() keeps the pipeline paused for a filling buffer.
    bool buffering = false;
};

namespace {

// A tag list as metadata items: the title under the common title key, the
// other texts under their tag names.
TimedMetadataGroup itemsOf(const GstTagList* tags) {
    TimedMetadataGroup items;
    const int count = gst_tag_list_n_tags(tags);
    for (int i = 0; i < count; ++i) {
        const gchar* name = gst_tag_list_nth_tag_name(tags, i);
        // Tags of other types, such as a numeric bitrate, are left out.
        if (gst_tag_get_type(name) != G_TYPE_STRING) continue;
        gchar* value = nullptr;
        if (!gst_tag_list_get_string(tags, name, &value)) continue;
        TimedMetadataItem item;
        const QString tag = QString::fromUtf8(name);
        // An "artist" tag becomes "gst/artist"; the title becomes "gst/title" and carries the
        // common key as well.
        item.identifier = "gst/" + tag;
        if (tag == QLatin1String(GST_TAG_TITLE))
            item.commonKey = TimedMetadataItem::kCommonTitleKey;
        item.text = QString::fromUtf8(value);
        g_free(value);
        items << item;
    }
    return items;
}

}  // namespace

GstStreamPlayer::GstStreamPlayer() = default;

GstStreamPlayer::~GstStreamPlayer() {
    close();
}

void GstStreamPlayer::open(const QUrl& url, float volume) {
    close();
    ensureGstreamer();
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) {
        qCWarning(lcPlatform) << "GStreamer has no playbin: the radio cannot play";
        setTimeControl(TimeControl::paused);
        emit failed();
        return;
    }
    // Audio only: a video track of a stream is not shown.
    g_object_set(pipeline, "uri", url.toEncoded().constData(), "volume", double(volume), "flags",
                 0x2 /* audio */, nullptr);
    auto* session = new Session(pipeline);
    // The bus handler finds the player through this parent, so it must be set before the handler
    // is installed.
    session->setParent(this);
    m_session = session;

    // Messages come on GStreamer's threads; each is handed to the main thread
    // with the session as its context, so one of a closed stream is dropped.
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(
        bus,
        [](GstBus*, GstMessage* message, gpointer data) -> GstBusSyncReply {
            auto* s = static_cast<Session*>(data);
            auto* player = static_cast<GstStreamPlayer*>(s->parent());
            // The bus lets go of a dropped message, so a reference is held until the main thread
            // has handled it; the shared pointer releases it even if the call never runs.
            std::shared_ptr<GstMessage> held(gst_message_ref(message), gst_message_unref);
            QMetaObject::invokeMethod(
                s, [player, s, held] { player->handle(s, held.get()); }, Qt::QueuedConnection);
            // Nothing reads the bus queue, so messages left on it would pile up.
            return GST_BUS_DROP;
        },
        session, nullptr);
    gst_object_unref(bus);

    // Needs m_session to be set already, or the change would not be signalled.
    setTimeControl(TimeControl::waiting);
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        close();
        emit failed();
    }
}

void GstStreamPlayer::close() {
    // Later, as this may run within one of the session's own messages.
    if (Session* session = m_session) {
        session->stop();
        session->deleteLater();
    }
    // Cleared before the state changes, which keeps setTimeControl() from emitting.
    m_session = nullptr;
    setTimeControl(TimeControl::paused);
}

void GstStreamPlayer::setVolume(float volume) {
    // Without a session the value is not kept; open() is given its own volume.
    if (m_session) g_object_set(m_session->pipeline, "volume", double(volume), nullptr);
}

void GstStreamPlayer::setTimeControl(TimeControl timeControl) {
    if (m_timeControl == timeControl) return;
    m_timeControl = timeControl;
    if (m_session) emit timeControlChanged();
}

void GstStreamPlayer::handle(Session* session, GstMessage* message) {
    // A closed session lives on until the event loop deletes it, so its queued messages can still
    // arrive here, even after another stream was opened.
    if (session != m_session || !session->pipeline) return;
    GstElement* pipeline = session->pipeline;
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_BUFFERING: {
            // Hold playback while the buffer fills, then go on.
            gint percent = 100;
            gst_message_parse_buffering(message, &percent);
            const bool filling = percent < 100;
            // Only a change of direction acts: 40 percent pauses, 70 changes nothing, 100 resumes.
            // The playing state is set later, when the pipeline reports that it got there.
            if (filling == session->buffering) break;
            session->buffering = filling;
            gst_element_set_state(pipeline, filling ? GST_STATE_PAUSED : GST_STATE_PLAYING);
            if (filling) setTimeControl(TimeControl::waiting);
            break;
        }
        case GST_MESSAGE_STATE_CHANGED: {
            // The elements inside the playbin report their own changes on the same bus; only those
            // of the whole pipeline count.
            if (GST_MESSAGE_SRC(message) != GST_OBJECT(pipeline)) break;
            GstState oldState, newState;
            gst_message_parse_state_changed(message, &oldState, &newState, nullptr);
            if (newState == GST_STATE_PLAYING)
                setTimeControl(TimeControl::playing);
            else if (newState == GST_STATE_PAUSED && oldState == GST_STATE_PLAYING)
                setTimeControl(TimeControl::waiting);
            break;
        }
        case GST_MESSAGE_TAG: {
            GstTagList* tags = nullptr;
            gst_message_parse_tag(message, &tags);
            const TimedMetadataGroup items = itemsOf(tags);
            // The parsed list belongs to this code, and the items hold copies of their texts.
            gst_tag_list_unref(tags);
            if (!items.isEmpty()) emit metadataReceived({items});
            break;
        }
        case GST_MESSAGE_ERROR: {
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            qCInfo(lcPlatform) << "radio stream failed:" << (error ? error->message : "");
            if (error) g_error_free(error);
            // Releases the pipeline, so the local pointer must not be used after this. Receivers
            // of both signals already find the state paused.
            close();
            emit failed();
            emit timeControlChanged();
            break;
        }
        case GST_MESSAGE_EOS:
            // A live stream that ends stands still.
            close();
            emit timeControlChanged();
            break;
        default:
            break;
    }
}
