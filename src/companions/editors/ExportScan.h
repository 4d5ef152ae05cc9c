#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One pass over the export folders: which files grow, and which stopped
// growing long enough to count as finished. It keeps the candidate files
// between passes; every pass runs on the same worker.
class ExportScan {
public:
    // A regular file directly in a folder, as the listing reports it.
    struct Item {
        QString path;
        qint64 size = 0;
        QDateTime modified;
    };
    // A folder's files, none when it cannot be listed.
    using Listing = std::function<std::optional<QList<Item>>(const QString& folder)>;

    struct Growing {
        QString name;
        qint64 size = 0;
        double rate = 0;  // bytes per second of the last change
        bool operator==(const Growing&) const = default;
    };
    struct Finished {
        QString path;
        qint64 size = 0;
        double elapsed = 0;  // seconds from first sight to the last growth
    };
    struct Result {
        QList<Growing> growing;
        QList<Finished> finished;
        // Files still followed: while there are none, nothing needs a scan
        // until a folder changes.
        int tracked = 0;
    };

    // Files modified this long ago or longer are left alone, in seconds.
    static constexpr double kRecent = 600;
    // Only files modified less than this ago are taken up, in seconds.
    static constexpr double kNew = 8;
    // A file unchanged this long after growing is finished, in seconds.
    static constexpr double kSettled = 4;

    // `written` names files that a writer closed after writing, or that were
    // moved into place, since the last scan: a picture is written in one go,
    // so such an image is finished as it is, without waiting to settle.
    Result scan(const QStringList& folders, bool imagesAllowed, bool audioAllowed,
                const QDateTime& now, const Listing& listing, const QSet<QString>& written = {});

    // The visible regular files of a folder, symbolic links left out.
    static std::optional<QList<Item>> listFolder(const QString& folder);

private:
    struct Tracked {
        qint64 size = 0;
        QDateTime firstSeen;
        QDateTime changed;
        QDateTime modified;
        bool grew = false;
        double rate = 0;
    };

    QHash<QString, Tracked> m_tracked;
};
