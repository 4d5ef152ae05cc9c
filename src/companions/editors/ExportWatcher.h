#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

// The export watcher of the editors companion; here, the record it produces.
class ExportWatcher {
public:
    // One finished export: a list entry and the payload of an export activity.
    struct Export {
        QString id;  // the file's path
        QUrl url;
        qint64 size = 0;
        std::optional<double> duration;
        std::optional<double> elapsed;
        QDateTime finished;
        std::optional<QImage> thumbnail;
        std::optional<QSize> pixels;
        std::optional<double> lufs;
        std::optional<double> truePeak;

        // The same file at the same size is the same export.
        bool operator==(const Export& other) const { return id == other.id && size == other.size; }
    };
};
