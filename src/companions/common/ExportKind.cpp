/*
 * Sorts a path into a kind by its extension alone, so the file is not opened and need not exist.
 */
#include "companions/common/ExportKind.h"

#include <QFileInfo>
#include <QSet>

ExportKind exportKindOf(const QString& path) {
    static const QSet<QString> video{"mov", "mp4", "m4v", "mxf", "mkv", "avi", "mts"};
    static const QSet<QString> image{"png",  "jpg",  "jpeg", "heic", "tif",
                                     "tiff", "webp", "psd",  "gif",  "avif"};
    static const QSet<QString> audio{"wav", "aif", "aiff", "mp3", "m4a", "flac", "caf"};
    // Just the part after the last dot counts: "Cut.v2.MOV" gives "mov", a video; a name without a
    // dot gives an empty string and ends as None.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (video.contains(extension)) return ExportKind::Video;
    if (image.contains(extension)) return ExportKind::Image;
    if (audio.contains(extension)) return ExportKind::Audio;
    return ExportKind::None;
}
