#pragma once

#include <functional>
#include <memory>

#include "platform/StreamPlayer.h"

// The stream player made on the first stream opened, so that its module and
// libraries load only once the radio plays; until then it stands paused.
// Passes the made player's signals on as its own.
class ModuleStreamPlayer : public StreamPlayer {
    Q_OBJECT
public:
    using Make = std::function<std::unique_ptr<StreamPlayer>()>;
    explicit ModuleStreamPlayer(Make make);
    ~ModuleStreamPlayer() override;

    void open(const QUrl& url, float volume) override;
    void close() override;
    void setVolume(float volume) override;
    TimeControl timeControl() const override;

private:
    StreamPlayer& player();

    Make m_make;
    std::unique_ptr<StreamPlayer> m_player;
};
