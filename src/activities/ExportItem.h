#pragma once

#include <QDateTime>
#include <QImage>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QUrl>
#include <optional>

// One finished export of an editing application: an entry of the recent
// exports and the payload of an export activity.
struct ExportItem {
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
    bool operator==(const ExportItem& other) const { return id == other.id && size == other.size; }
};
Q_DECLARE_METATYPE(ExportItem)
