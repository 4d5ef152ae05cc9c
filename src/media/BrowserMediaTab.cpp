/*
 * Builds a track for a browser from the media players it serves on the bus, when one of them is at
 * a known media site. The first such player in the list gives the address, the cleaned title and,
 * where a video id can be found, a thumbnail address. Answers are cached per browser for four
 * seconds, including the answer that nothing was found.
 */
#include "media/BrowserMediaTab.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "media/AudioApps.h"

namespace {

// Used in two forms: with a slash added as a site pattern, and bare when the host of an address is
// checked.
constexpr char kShortLinkHost[] = "youtu.be";

}  // namespace

const QList<BrowserMediaTab::Site>& BrowserMediaTab::sites() {
    // The music service's addresses also hold the video site's "/watch":
    // its row comes first.
    static const QList<Site> table{
        {"music.youtube.com", "YouTube Music"},
        {"youtube.com/watch", "YouTube"},
        {"youtube.com/shorts", "YouTube"},
        {QString(kShortLinkHost) + '/', "YouTube"},
        {"soundcloud.com", "SoundCloud"},
        {"open.spotify.com", "Spotify"},
        {"music.apple.com", "Apple Music"},
        {"twitch.tv", "Twitch"},
        {"vimeo.com", "Vimeo"},
        {"netflix.com", "Netflix"},
        {"tidal.com", "TIDAL"},
        {"deezer.com", "Deezer"},
        {"bandcamp.com", "Bandcamp"},
        {"mixcloud.com", "Mixcloud"},
    };
    return table;
}

std::optional<Track> BrowserMediaTab::browserMediaTrack(const RunningApplication& browser,
                                                        const QList<NowPlayingItem>& players,
                                                        const QDateTime& now, QString* player) {
    // For anything but a known browser `player` is left untouched; on the other paths it is filled
    // whenever it is not null.
    if (browser.bundleId.isEmpty() || !AudioApps::isBrowser(browser.bundleId)) return std::nullopt;
    const auto cached = m_cache.constFind(browser.bundleId);
    // A clock set back does not keep an old answer.
    const qint64 age = cached != m_cache.cend() ? cached->date.msecsTo(now) : -1;
    // An answer 3999 ms old is reused and one of 4000 ms is not; until then changes in `players`
    // go unnoticed. No entry counts as age -1, which fails like a clock set back.
    if (age >= 0 && age < 4000) {
        if (player) *player = cached->player;
        return cached->track;
    }
    Cached entry{now, std::nullopt, {}};
    for (const NowPlayingItem& tab : players) {
        if (!AudioApps::owns(browser, tab)) continue;
        const auto site = std::find_if(sites().begin(), sites().end(),
                                       [&](const Site& s) { return tab.url.contains(s.pattern); });
        if (site == sites().end()) continue;
        Track track;
        track.id = tab.url;
        track.title = cleanTabTitle(tab.title, site->label);
        track.artist = site->label;
        track.isPlaying = true;
        track.artURL = youTubeThumbnailURL(tab.url).value_or(QString());
        track.source = Track::Source::system;
        track.fetchedAt = now;
        track.bundleID = browser.bundleId;
        entry.track = track;
        entry.player = tab.player;
        break;
    }
    m_cache.insert(browser.bundleId, entry);
    if (player) *player = entry.player;
    return entry.track;
}

QString BrowserMediaTab::cleanTabTitle(const QString& title, const QString& label) {
    static const QRegularExpression counter(QStringLiteral("^\\(\\d+\\)\\s*"));
    QString text = title;
    text.remove(counter);
    // Each separator is tried once, in this order: "(3) Song | YouTube - YouTube" loses the
    // counter, then " - YouTube", then " | YouTube", leaving "Song". A bare "YouTube" has no
    // separator and stays.
    for (const char* separator : {" - ", " – ", " | ", " · "}) {
        const QString suffix = QString::fromUtf8(separator) + label;
        if (text.endsWith(suffix)) text.chop(suffix.size());
    }
    return text.isEmpty() ? label : text;
}

std::optional<QString> BrowserMediaTab::youTubeThumbnailURL(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    QString id;
    bool found = false;
    // Kept encoded, so that an escaped character fails the check below.
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyEncoded)) {
        // Only the first "v" counts; if it is empty, the address is treated as having none.
        if (name != "v") continue;
        id = value;
        found = !value.isEmpty();
        break;
    }
    if (!found) {
        if (!url.host().contains(kShortLinkHost)) return std::nullopt;
        id = url.path(QUrl::FullyEncoded).mid(1);
    }
    if (id.isEmpty()) return std::nullopt;
    // The id becomes part of a path, so a slash, a dot or the percent sign of an escape rejects
    // it: "abc/def" gives no thumbnail.
    for (const QChar c : id)
        if (!c.isLetter() && !c.isDigit() && c != '-' && c != '_') return std::nullopt;
    return "https://i.ytimg.com/vi/" + id + "/hqdefault.jpg";
}
