/*
 * Decides the pet's mood from one MoodInputs snapshot and translates kinds and moods to and from
 * their raw names. currentMood runs its tests from the top and returns at the first that holds;
 * for films it asks isWatchingVideo, which matches application ids against the tables below. Apart
 * from kindInNotch, which reads the settings, results depend on the arguments alone.
 */
#include "pet/NotchPet.h"

#include <QSet>
#include <algorithm>

#include "core/Settings.h"
#include "pet/MoodInputs.h"
#include "platform/Platform.h"

namespace {

// Compared with a strict less-than: 15 percent hides the pet, 16 does not.
constexpr int kHidingBelowPercent = 16;
constexpr double kHotLoad = 0.6;
constexpr double kTypingSeconds = 1.5;
constexpr double kSleepingAfterSeconds = 120;

const QStringList& kindNames() {
    // The position in this list is the enum's value, since both conversions cast between them:
    // reorder one without the other and stored names turn into different animals.
    static const QStringList names{"fox", "cat", "panda", "frog", "bunny"};
    return names;
}

const QStringList& moodNames() {
    // Must keep the order of Mood for the same reason: "hot" sits at index 2, which is Mood::Hot.
    static const QStringList names{"awake",  "sleeping", "hot",    "dancing",
                                   "hiding", "watching", "typing", "coffee"};
    return names;
}

// Video players and browsers, under their macOS bundle ids and the desktop
// entry ids or window classes of the same kind of program here.
const QSet<QString>& videoApplications() {
    static const QSet<QString> ids{
        "com.apple.QuickTimePlayerX", "com.apple.TV", "com.colliderli.iina", "org.videolan.vlc",
        "com.firecore.infuse", "tv.plex.desktop", "com.netflix.Netflix", "com.apple.Safari",
        "com.google.Chrome", "company.thebrowser.Browser", "com.microsoft.edgemac",
        "org.mozilla.firefox", "com.brave.Browser",
        // Linux
        "vlc", "org.videolan.VLC", "mpv", "io.mpv.Mpv", "org.gnome.Totem", "totem",
        "io.github.celluloid_player.Celluloid", "org.kde.haruna", "smplayer", "tv.plex.PlexDesktop",
        "firefox", "firefox-esr", "google-chrome", "chromium", "chromium-browser",
        "org.chromium.Chromium", "brave-browser", "microsoft-edge"};
    return ids;
}

// Site applications of the browsers count as video applications too.
const QStringList& webAppPrefixes() {
    static const QStringList prefixes{"com.apple.Safari.WebApp", "com.google.Chrome.app",
                                      // Chromium's site applications: window class, entry id
                                      "crx_", "chrome-"};
    return prefixes;
}

const QSet<QString>& musicPlayers() {
    static const QSet<QString> ids{
        "com.apple.Music", "com.spotify.client", "com.tidal.desktop",
        // Linux
        "spotify", "com.spotify.Client", "rhythmbox", "org.gnome.Rhythmbox3", "org.gnome.Lollypop",
        "org.kde.elisa", "audacious", "strawberry", "org.strawberrymusicplayer.strawberry",
        "tidal-hifi", "com.mastermindzh.tidal-hifi"};
    return ids;
}

}  // namespace

const QList<NotchPet::Kind>& NotchPet::allKinds() {
    static const QList<Kind> kinds{Kind::Fox, Kind::Cat, Kind::Panda, Kind::Frog, Kind::Bunny};
    return kinds;
}

std::optional<NotchPet::Kind> NotchPet::kindFromRawValue(const QString& raw) {
    const qsizetype i = kindNames().indexOf(raw);
    return i < 0 ? std::nullopt : std::optional(Kind(i));
}

std::optional<NotchPet::Mood> NotchPet::moodFromRawValue(const QString& raw) {
    const qsizetype i = moodNames().indexOf(raw);
    return i < 0 ? std::nullopt : std::optional(Mood(i));
}

QString NotchPet::rawValue(Kind kind) {
    return kindNames().at(int(kind));
}

QString NotchPet::rawValue(Mood mood) {
    return moodNames().at(int(mood));
}

std::optional<NotchPet::Kind> NotchPet::kindInNotch() {
    if (Settings::petInDock.value()) return std::nullopt;
    // An unknown stored kind means no pet here, whereas CollapsedPet::kind falls back to the fox.
    return kindFromRawValue(Settings::petKind.value());
}

bool NotchPet::isVideoApplication(const QString& appId) {
    if (appId.isEmpty()) return false;
    if (videoApplications().contains(appId)) return true;
    // Site applications carry ids of their own after the prefix, so "crx_abc" counts although no
    // table lists it in full.
    return std::any_of(webAppPrefixes().begin(), webAppPrefixes().end(),
                       [&](const QString& prefix) { return appId.startsWith(prefix); });
}

bool NotchPet::isMusicPlayer(const QString& appId) {
    return musicPlayers().contains(appId);
}

bool NotchPet::isWatchingVideo(const MoodInputs& in) {
    // Checked before the music players: a full-screen browser in front counts even while one of
    // them plays.
    if (in.fullScreen && in.frontAppId && isVideoApplication(*in.frontAppId)) return true;
    const QStringList& playing = in.playingAppIds;
    // One music player overrules the sound test: "firefox" and "spotify" playing together give
    // false, "firefox" alone gives true.
    if (std::any_of(playing.begin(), playing.end(), isMusicPlayer)) return false;
    return std::any_of(playing.begin(), playing.end(), isVideoApplication);
}

NotchPet::Mood NotchPet::currentMood(const MoodInputs& in) {
    // A stored name that is no mood falls through to the ordinary tests.
    if (in.debugPet)
        if (const auto mood = moodFromRawValue(*in.debugPet)) return *mood;
    // Without an internal battery this is skipped; at 10 percent off mains power it wins over a
    // playing track.
    if (in.battery && !in.battery->onAC && in.battery->percent < kHidingBelowPercent)
        return Mood::Hiding;
    if (isWatchingVideo(in)) return Mood::Watching;
    if (in.trackPlaying) return Mood::Dancing;
    if (in.cpu >= kHotLoad) return Mood::Hot;
    if (in.sinceKeyDown && *in.sinceKeyDown < kTypingSeconds) return Mood::Typing;
    // Reached only when nothing above held, so a long film or playlist without any input does not
    // put the pet to sleep.
    if (in.sinceInput && *in.sinceInput > kSleepingAfterSeconds) return Mood::Sleeping;
    // Hours 6 to 9 give coffee and 10 to 22 awake; from 23 to 5 the pet sleeps even if the mouse
    // has just moved.
    if (in.hour >= 6 && in.hour <= 22) return in.hour < 10 ? Mood::Coffee : Mood::Awake;
    return Mood::Sleeping;
}
