#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// What one media player reports about the item it holds.
struct NowPlayingItem {
    QString player;   // the player's address, for its commands
    QString status;   // "Playing", "Paused" or "Stopped"
    double rate = 1;  // playback speed
    QString trackId;  // "" when the player names none
    QString title;
    QString artist;  // several joined by ", "
    QString album;
    QString url;            // the item's own address (a browser tab's page)
    QString artUrl;         // "" when none
    double position = 0;    // seconds, read just now
    double duration = 0;    // seconds; 0 when unknown
    QString applicationId;  // the player's desktop entry, else its own name
    qint64 pid = 0;         // 0 when unknown

    bool operator==(const NowPlayingItem&) const = default;
};

// Every media player's item at one moment. `failed` tells that some player
// did not answer, so its item is missing.
struct NowPlayingPlayers {
    QList<NowPlayingItem> items;
    bool failed = false;
};

// The media players of the session and their transport commands.
class NowPlayingInfo : public QObject {
    Q_OBJECT
public:
    enum class Command { playPause, next, previous };

    static std::unique_ptr<NowPlayingInfo> createDefault();

    // From now on `changed` follows the players, on the main thread.
    virtual void startWatching() = 0;
    // Blocks while it asks the players (up to about a second each): call it
    // on a worker queue. Our own player is left out.
    virtual NowPlayingPlayers players() = 0;
    virtual void send(const QString& player, Command command) = 0;

signals:
    void changed();
};
