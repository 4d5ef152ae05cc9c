/*
 * Reads the recent-session list of Ardour and the configuration of LMMS and derives from them the
 * folders where exports are expected. folders() loads each file within a size limit and hands its
 * bytes to a parser that touches no disk itself. Nothing here checks that a resulting folder
 * exists.
 */
#include "companions/editors/WorkstationExportFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "platform/BoundedRead.h"

namespace {

// Both files are small; anything bigger is not theirs.
constexpr qint64 kMaxFileBytes = 256 * 1024;

QString ardourRecentFile(const QString& configHome) {
    return configHome + "/ardour7/recent";
}

QString lmmsConfigFile(const QString& home) {
    return home + "/.lmmsrc.xml";
}

// `path` made plain when it is absolute; none otherwise.
std::optional<QString> absoluteFolder(const QString& path) {
    // A zero character cannot be part of a file path, so such an entry is dropped too.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0))) return {};
    return QDir::cleanPath(path);
}

}  // namespace

namespace WorkstationExportFolders {

QStringList ardourExports(const QByteArray& recent) {
    // "Film\n/home/a/Film\n" splits into three pieces, the last one empty; the loop takes the pair
    // at 0 and 1 and stops at 3.
    const QList<QByteArray> lines = recent.split('\n');
    // The limit applies to folders accepted, so skipped pairs do not use it up.
    QStringList folders;
    // Line 2n is a session's name, line 2n + 1 its folder.
    for (qsizetype at = 1; at < lines.size() && folders.size() < kArdourSessions; at += 2) {
        const QString name = QString::fromUtf8(lines[at - 1]);
        if (name.isEmpty()) continue;
        if (const auto folder = absoluteFolder(QString::fromUtf8(lines[at])))
            folders << QDir::cleanPath(*folder + "/export");
    }
    return folders;
}

std::optional<QString> lmmsExports(const QByteArray& config) {
    QXmlStreamReader xml(config);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("lmms")) return {};
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("paths")) {
            // Without the skip, the next read would descend into this element's children instead
            // of moving to its sibling.
            xml.skipCurrentElement();
            continue;
        }
        const auto folder =
            absoluteFolder(xml.attributes().value(QLatin1String("workingdir")).toString());
        // The first "paths" element decides: a later one is not looked at.
        if (!folder) return {};
        return QDir::cleanPath(*folder + "/projects");
    }
    return {};
}

QStringList folders(const QString& home, const QString& configHome) {
    QStringList found;
    if (const auto recent = readRegularFile(ardourRecentFile(configHome), kMaxFileBytes))
        found << ardourExports(*recent);
    if (const auto config = readRegularFile(lmmsConfigFile(home), kMaxFileBytes))
        if (const auto folder = lmmsExports(*config)) found << *folder;
    return found;
}

QStringList sourceFolders(const QString& configHome) {
    // Names the folder that holds the list, "ardour7" under `configHome`, not the list itself.
    return {QFileInfo(ardourRecentFile(configHome)).path()};
}

}  // namespace WorkstationExportFolders
