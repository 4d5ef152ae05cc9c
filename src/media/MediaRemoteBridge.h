#pragma once

#include <QDateTime>
#include <functional>
#include <optional>

#include "media/Track.h"
#include "platform/NowPlayingInfo.h"

class QObject;

// The system's now-playing information: the item of the media player that
// plays, else of the first one holding a paused item.
class MediaRemoteBridge {
public:
    struct Snapshot {
        Track track;
        QString player;
    };

    // Calls `callback` on the main thread after each change of any player,
    // while `context` lives.
    static void observe(QObject* context, std::function<void()> callback);
    // The chosen player's item as a track; none when no player holds an item
    // with a title.
    static std::optional<Snapshot> snapshot(const QList<NowPlayingItem>& players,
                                            const QDateTime& now);
};
