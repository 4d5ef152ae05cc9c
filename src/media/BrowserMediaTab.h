#pragma once

#include <QDateTime>
#include <QHash>
#include <optional>

#include "media/Track.h"
#include "platform/NowPlayingInfo.h"
#include "platform/Workspace.h"

// A browser tab on a known media site, as the track of the browser that
// plays it. Browsers publish a media player per playing tab with the tab's
// title and address; those stand for the browser's tabs here.
class BrowserMediaTab {
public:
    struct Site {
        QString pattern;  // searched for in the tab's address
        QString label;    // the track's artist
    };
    static const QList<Site>& sites();

    // The first tab of `browser` on a media site, from the players of the
    // bus; a browser's answer is kept for 4 s, here. Sets `player` to the
    // tab's player. None for an application that is no browser.
    std::optional<Track> browserMediaTrack(const RunningApplication& browser,
                                           const QList<NowPlayingItem>& players,
                                           const QDateTime& now, QString* player = nullptr);

    // The tab title without a leading "(3) " counter and without the site's
    // name after a separator; the label when nothing else is left.
    static QString cleanTabTitle(const QString& title, const QString& label);
    // The still picture of a video page's video; none for other addresses.
    static std::optional<QString> youTubeThumbnailURL(const QString& address);

private:
    struct Cached {
        QDateTime date;
        std::optional<Track> track;
        QString player;
    };
    QHash<QString, Cached> m_cache;
};
