#pragma once

#include <QPointer>

#include "platform/StreamPlayer.h"

typedef struct _GstElement GstElement;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;

// Streams played by a GStreamer playbin: it waits while its buffer fills (at
// the start and after a stall) and plays once it is full; the stream's tags,
// the ICY title among them, come as metadata items.
class GstStreamPlayer : public StreamPlayer {
    Q_OBJECT
public:
    GstStreamPlayer();
    ~GstStreamPlayer() override;

    void open(const QUrl& url, float volume) override;
    void close() override;
    void setVolume(float volume) override;
    TimeControl timeControl() const override { return m_timeControl; }

private:
    // One opened stream; its messages reach the main thread through it and
    // die with it.
    class Session;
    void handle(Session* session, GstMessage* message);
    void setTimeControl(TimeControl timeControl);

    QPointer<Session> m_session;
    TimeControl m_timeControl = TimeControl::paused;
};
