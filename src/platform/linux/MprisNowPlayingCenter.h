#pragma once

#include <QDBusConnection>
#include <QVariantMap>

#include "platform/NowPlayingCenter.h"

// Our own media player on the session bus, "org.mpris.MediaPlayer2.brimlet",
// there only while an item is published: the desktop's media keys and tools
// such as playerctl read what we publish and send their commands to the
// handler.
class MprisNowPlayingCenter : public NowPlayingCenter {
    Q_OBJECT
public:
    static constexpr const char* kService = "org.mpris.MediaPlayer2.brimlet";
    static constexpr const char* kPath = "/org/mpris/MediaPlayer2";

    MprisNowPlayingCenter();

    void publish(const std::optional<Info>& info, PlaybackState state) override;
    void setCommandHandler(CommandHandler handler) override;

    // What the player interface shows.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool canControl() const { return bool(m_handler); }
    bool hasItem() const { return m_info.has_value(); }
    void command(Command command);

private:
    void ownName(bool own);

    QDBusConnection m_bus;
    std::optional<Info> m_info;
    PlaybackState m_state = PlaybackState::stopped;
    CommandHandler m_handler;
};
