#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// What this application itself plays, published to the system's media
// controls, and the commands they send back.
class NowPlayingCenter : public QObject {
    Q_OBJECT
public:
    struct Info {
        QString title;
        QString artist;
        QString trackId;  // stable while the same item plays
        bool isLiveStream = false;
        double playbackRate = 0;

        bool operator==(const Info&) const = default;
    };
    enum class PlaybackState { stopped, playing, paused };
    enum class Command { togglePlayPause, play, pause, nextTrack, previousTrack };
    enum class CommandStatus { success, noActionableNowPlayingItem, commandFailed };
    using CommandHandler = std::function<CommandStatus(Command)>;

    static std::unique_ptr<NowPlayingCenter> createDefault();

    // No info: nothing is playing.
    virtual void publish(const std::optional<Info>& info, PlaybackState state) = 0;
    // Commands from the system from now on; called once.
    virtual void setCommandHandler(CommandHandler handler) = 0;
};
