#include "companions/browser/BrowserScripts.h"

#include <QStringList>
#include <cmath>

namespace BrowserScripts {

std::optional<VideoState> videoState(const QString& answer) {
    const QStringList parts = answer.split(u';');
    if (parts.size() != 3) return std::nullopt;
    double values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(values[i])) return std::nullopt;
    }
    return VideoState{values[0], values[1], values[2]};
}

std::optional<qint64> videoMoment(const QString& answer) {
    bool ok = false;
    const qint64 second = answer.toLongLong(&ok);
    if (!ok || second < 0) return std::nullopt;
    return second;
}

}  // namespace BrowserScripts
