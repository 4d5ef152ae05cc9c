#pragma once

#include <QStringList>
#include <atomic>
#include <mutex>

#include "platform/NowPlayingInfo.h"

// Media players as the test sets them; records the commands they are given.
// Readings may come from a worker queue, so the list is guarded.
class FakeNowPlayingInfo : public NowPlayingInfo {
    Q_OBJECT
public:
    void startWatching() override { watching = true; }
    NowPlayingPlayers players() override {
        ++readings;
        std::lock_guard lock(m_mutex);
        return m_players;
    }
    void send(const QString& player, Command command) override {
        const char* names[] = {"playPause", "next", "previous"};
        commands << player + ':' + names[int(command)];
    }

    void set(const QList<NowPlayingItem>& items, bool failed = false) {
        {
            std::lock_guard lock(m_mutex);
            m_players = {items, failed};
        }
        emit changed();
    }

    bool watching = false;
    std::atomic<int> readings = 0;
    QStringList commands;

private:
    std::mutex m_mutex;
    NowPlayingPlayers m_players;
};
