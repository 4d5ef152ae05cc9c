#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include "platform/AudioStreams.h"
#include "platform/NowPlayingInfo.h"
#include "platform/Workspace.h"

// Which applications make sound right now, and the ones the user hid from
// the player ("audio.ignored").
class AudioApps {
public:
    // Our own application, as the player and the lists name it.
    static QString ownBundleID();
    static bool isBrowser(const QString& bundleID);

    // The running applications behind the playing streams, each once,
    // browsers first, without the players that have a source of their own,
    // ourselves and the hidden ones.
    static QList<RunningApplication> currentlyPlaying(const QList<PlayingStream>& streams,
                                                      const QList<RunningApplication>& running,
                                                      const QStringList& ignored);
    // The application that owns a stream: the one it names (or whose id
    // prefixes the stream's followed by a dot), else the one whose process
    // runs it or one of its parents.
    static std::optional<RunningApplication> applicationOf(
        const PlayingStream& stream, const QList<RunningApplication>& running);
    // The process whose window takes the keys for the sound `app` plays
    // among `streams`: the application's own, when the playing process is
    // the application itself, a helper of it that names no other
    // application, or one that names it; 0 when only another program's
    // window stands for the sound (a terminal running a player), which
    // would not pass the keys on.
    static qint64 keyWindowOf(const RunningApplication& app, const QList<PlayingStream>& streams,
                              const QList<RunningApplication>& running);
    // A media player of the bus that this application serves.
    static bool owns(const RunningApplication& app, const NowPlayingItem& player);

    static QStringList ignored();
    static void ignore(const QString& bundleID);
    static void clearIgnored();
};
