/*
 * Matches playing audio streams to the running applications behind them, and keeps the user's list
 * of hidden ones in the settings. The matching works on the streams and applications the caller
 * passes in. Both currentlyPlaying() and keyWindowOf() build on applicationOf(): the first filters
 * and orders the owners it finds, the second accepts an owner only when its own window can stand
 * for the sound.
 */
#include "media/AudioApps.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

#include "core/Settings.h"
#include "media/Track.h"
#include "platform/Platform.h"

namespace {

const QSet<QString>& browsers() {
    static const QSet<QString> ids{
        "firefox",           "firefox-esr",      "org.mozilla.firefox",   "google-chrome",
        "chromium",          "chromium-browser", "org.chromium.Chromium", "brave-browser",
        "com.brave.Browser", "microsoft-edge",   "vivaldi-stable",        "opera"};
    return ids;
}

// Players read through their own source never count as mere sound.
const QSet<QString>& excluded() {
    static const QSet<QString> ids{Track::rawValue(Track::Source::spotify),
                                   Track::rawValue(Track::Source::music), AudioApps::ownBundleID()};
    return ids;
}

std::optional<RunningApplication> findApp(const QList<RunningApplication>& running,
                                          const std::function<bool(const RunningApplication&)>& f) {
    const auto it = std::find_if(running.begin(), running.end(), f);
    return it == running.end() ? std::nullopt : std::optional(*it);
}

// The stream names this application (helper processes are often named
// like their owner plus a suffix).
bool names(const PlayingStream& stream, const RunningApplication& app) {
    // The added dot keeps similar ids apart: "org.player" takes "org.player.helper" but not
    // "org.players". An empty id on either side names nobody.
    const QString& id = stream.applicationId;
    return !id.isEmpty() && !app.bundleId.isEmpty() &&
           (id == app.bundleId || id.startsWith(app.bundleId + '.'));
}

}  // namespace

QString AudioApps::ownBundleID() {
    return QStringLiteral("com.quillfen.Brimlet");
}

bool AudioApps::isBrowser(const QString& bundleID) {
    return browsers().contains(bundleID);
}

std::optional<RunningApplication> AudioApps::applicationOf(
    const PlayingStream& stream, const QList<RunningApplication>& running) {
    // Names are tried against the whole list before any process id, so a stream that names a
    // running application goes to it even if another application started the process.
    if (auto app = findApp(running, [&](const RunningApplication& a) { return names(stream, a); }))
        return app;
    if (stream.pid <= 0) return std::nullopt;
    // The playing process comes first, then its ancestors in the order given, so the first of them
    // that is a listed application wins.
    QList<qint64> chain{stream.pid};
    chain << stream.ancestors;
    for (qint64 pid : chain)
        if (auto app = findApp(running, [&](const RunningApplication& a) { return a.pid == pid; }))
            return app;
    return std::nullopt;
}

QList<RunningApplication> AudioApps::currentlyPlaying(const QList<PlayingStream>& streams,
                                                      const QList<RunningApplication>& running,
                                                      const QStringList& ignored) {
    const qint64 ownPid = QCoreApplication::applicationPid();
    QList<RunningApplication> result;
    for (const PlayingStream& stream : streams) {
        if (stream.pid == ownPid) continue;
        const auto app = applicationOf(stream, running);
        // Several streams may lead to one application, which is kept once. An owner without an id
        // is left out, as it could be neither recognised nor hidden.
        if (!app || app->bundleId.isEmpty() || excluded().contains(app->bundleId) ||
            ignored.contains(app->bundleId) || result.contains(*app))
            continue;
        result << *app;
    }
    // The stable sort keeps stream order within both groups: editor, firefox, game becomes
    // firefox, editor, game.
    std::stable_sort(result.begin(), result.end(),
                     [](const RunningApplication& a, const RunningApplication& b) {
                         return isBrowser(a.bundleId) && !isBrowser(b.bundleId);
                     });
    return result;
}

qint64 AudioApps::keyWindowOf(const RunningApplication& app, const QList<PlayingStream>& streams,
                              const QList<RunningApplication>& running) {
    if (app.pid <= 0) return 0;
    for (const PlayingStream& stream : streams) {
        if (applicationOf(stream, running) != app) continue;
        // Example: a terminal with pid 100 runs a player with pid 140 whose stream is named "mpv".
        // If no listed application matches that name or pid 140, the terminal owns the stream as
        // an ancestor, yet all three tests fail and the search goes on. Had the stream no name,
        // 100 would be returned.
        if (stream.pid == app.pid || stream.applicationId.isEmpty() || names(stream, app))
            return app.pid;
    }
    return 0;
}

bool AudioApps::owns(const RunningApplication& app, const NowPlayingItem& player) {
    // The guards keep an unknown id or pid from matching another unknown one.
    return (!app.bundleId.isEmpty() && player.applicationId == app.bundleId) ||
           (app.pid > 0 && player.pid == app.pid);
}

QStringList AudioApps::ignored() {
    return Settings::ignoredAudioApps.value();
}

void AudioApps::ignore(const QString& bundleID) {
    QStringList list = ignored();
    if (!list.contains(bundleID)) list << bundleID;
    Settings::ignoredAudioApps.set(list);
}

void AudioApps::clearIgnored() {
    Settings::ignoredAudioApps.remove();
}
