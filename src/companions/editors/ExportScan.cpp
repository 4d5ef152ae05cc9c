/*
 * Compares each listing of the export folders with what earlier passes remembered by path, and
 * reports files that grow and files that are done. A pass first updates or takes up the files
 * found, then forgets those no longer seen and collects the growing ones. Rates and settling times
 * are measured between calls, so `now` has to advance from pass to pass.
 */
#include "companions/editors/ExportScan.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "companions/common/ExportKind.h"

namespace {

double secondsBetween(const QDateTime& from, const QDateTime& to) {
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

}  // namespace

ExportScan::Result ExportScan::scan(const QStringList& folders, bool imagesAllowed,
                                    bool audioAllowed, const QDateTime& now, const Listing& listing,
                                    const QSet<QString>& written) {
    Result result;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        const std::optional<QList<Item>> items = listing(folder);
        // Files of a folder that cannot be listed are not marked as seen, so the loop over the
        // tracked files forgets them.
        if (!items) continue;
        for (const Item& item : *items) {
            const ExportKind kind = exportKindOf(item.path);
            const bool counts = kind == ExportKind::Video ||
                                (kind == ExportKind::Image && imagesAllowed) ||
                                (kind == ExportKind::Audio && audioAllowed);
            if (!counts || !item.modified.isValid()) continue;
            const double age = secondsBetween(item.modified, now);
            if (age >= kRecent) continue;
            seen.insert(item.path);
            const bool complete = kind == ExportKind::Image && written.contains(item.path);

            const auto found = m_tracked.find(item.path);
            if (found != m_tracked.end()) {
                Tracked& t = *found;
                // A picture closed again with the same size and time, and already reported, is not
                // reported twice.
                if (complete && (t.grew || item.size != t.size || item.modified != t.modified)) {
                    // Written anew, the same size or not.
                    result.finished
                        << Finished{item.path, item.size, secondsBetween(t.firstSeen, now)};
                    t = Tracked{item.size, t.firstSeen, now, item.modified, false, t.rate};
                } else if (item.size == t.size) {
                    if (t.grew && secondsBetween(t.changed, now) >= kSettled) {
                        result.finished << Finished{item.path, item.size,
                                                    secondsBetween(t.firstSeen, t.changed)};
                        // Makes the file reported once; further growth sets the flag again and
                        // leads to another report.
                        t.grew = false;
                    }
                } else {
                    // At least half a second is assumed, so passes close together cannot divide by
                    // zero; 30 MB more after 3 s gives 10 MB/s.
                    t.rate = static_cast<double>(item.size - t.size) /
                             std::max(0.5, secondsBetween(t.changed, now));
                    // Shrinking restarts the settling time but does not count as growth.
                    t.grew = t.grew || item.size > t.size;
                    t.size = item.size;
                    t.changed = now;
                }
                t.modified = item.modified;
                continue;
            }
            // Files already lying in a folder are never taken up.
            if (age >= kNew) continue;
            // A video must grow after first sight before it can finish. Audio and images not yet
            // complete start as grown: an audio file seen whole at 0 s still waits at 3 s and is
            // finished at 6 s, with 0 s elapsed.
            m_tracked.insert(item.path, Tracked{item.size, now, now, item.modified,
                                                kind != ExportKind::Video && !complete, 0});
            if (complete) result.finished << Finished{item.path, item.size, 0};
        }
    }

    for (auto it = m_tracked.begin(); it != m_tracked.end();) {
        if (!seen.contains(it.key())) {
            it = m_tracked.erase(it);
            continue;
        }
        if (it->grew && secondsBetween(it->changed, now) < kSettled)
            result.growing << Growing{QFileInfo(it.key()).fileName(), it->size, it->rate};
        ++it;
    }
    // The hash has no fixed order; sorting by name lets the watcher compare this list with the
    // last one.
    std::sort(result.growing.begin(), result.growing.end(),
              [](const Growing& a, const Growing& b) { return a.name < b.name; });
    result.tracked = static_cast<int>(m_tracked.size());
    return result;
}

std::optional<QList<ExportScan::Item>> ExportScan::listFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) return {};
    QList<Item> items;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& entry : entries)
        items << Item{entry.filePath(), entry.size(), entry.lastModified()};
    return items;
}
