#pragma once

#include "platform/NowPlayingCenter.h"

// Keeps what was published last and sends the commands a test gives it.
class FakeNowPlayingCenter : public NowPlayingCenter {
    Q_OBJECT
public:
    void publish(const std::optional<Info>& info, PlaybackState state) override {
        this->info = info;
        this->state = state;
    }
    void setCommandHandler(CommandHandler handler) override { m_handler = std::move(handler); }

    std::optional<CommandStatus> send(Command command) {
        if (!m_handler) return std::nullopt;
        return m_handler(command);
    }

    std::optional<Info> info;
    PlaybackState state = PlaybackState::stopped;

private:
    CommandHandler m_handler;
};
