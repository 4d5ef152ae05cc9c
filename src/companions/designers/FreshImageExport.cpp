/*
 * Judges the front entry of the list alone; the limit is exclusive, so 14,999 ms after finishing
 * still counts and 15,000 ms does not.
 */
#include "companions/designers/FreshImageExport.h"

namespace FreshImageExport {

std::optional<ExportWatcher::Export> latest(const QList<ExportWatcher::Export>& recent,
                                            const QDateTime& now) {
    if (recent.isEmpty()) return std::nullopt;
    const ExportWatcher::Export& newest = recent.front();
    if (!newest.pixels || newest.finished.msecsTo(now) >= qint64(kFreshFor * 1000))
        return std::nullopt;
    return newest;
}

}  // namespace FreshImageExport
