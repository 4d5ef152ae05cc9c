/*
 * Picks the program that opens a folder and starts it through gio. The mimeapps.list files are
 * read in order of importance into a ranked list of entry ids; the first that is installed and fit
 * to show folders wins, and failing that the first fit entry that declares the folder type.
 * Nothing is cached here between calls: the lists are read again for each folder opened.
 */
#include "platform/linux/FolderViewer.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/BoundedRead.h"
#include "platform/linux/QuietStart.h"

namespace {

const QString kFolderType = QStringLiteral("inode/directory");
constexpr qint64 kMaxListBytes = 256 * 1024;

// Categories of programs that pass files on rather than show them.
bool sendsFiles(const QStringList& categories) {
    // Checked first, so a file manager that also lists Network still counts as one that shows
    // folders.
    if (categories.contains("FileManager")) return false;
    return categories.contains("FileTransfer") || categories.contains("P2P") ||
           categories.contains("Network");
}

}  // namespace

namespace FolderViewer {

QStringList mimeappsLists() {
    QStringList desktops;
    // With "ubuntu:GNOME" each folder gives ubuntu-mimeapps.list, gnome-mimeapps.list and then
    // mimeapps.list, so a desktop's own choice outranks the general one.
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':'))
        if (!desktop.isEmpty()) desktops.append(desktop.toLower());
    auto inFolder = [&](const QString& folder) {
        QStringList files;
        for (const QString& desktop : desktops)
            files.append(folder + '/' + desktop + "-mimeapps.list");
        files.append(folder + "/mimeapps.list");
        return files;
    };
    QStringList lists;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists += inFolder(folder);
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists += inFolder(folder);
    return lists;
}

QStringList chosenFor(const QString& mimeType, const QStringList& lists) {
    QStringList ids;
    for (const QString& file : lists) {
        const auto bytes = readRegularFile(file, kMaxListBytes);
        if (!bytes) continue;
        // Reset for each file, so keys ahead of the first section header do not count.
        // Associations added or removed in other sections are skipped too.
        bool defaults = false;
        for (const QByteArray& raw : bytes->split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.startsWith('[')) {
                defaults = line == "[Default Applications]";
                continue;
            }
            const qsizetype equals = line.indexOf('=');
            if (!defaults || equals < 0 || line.left(equals).trimmed() != mimeType) continue;
            for (QString id : line.mid(equals + 1).split(';', Qt::SkipEmptyParts)) {
                id = id.trimmed();
                // Drops the eight characters of ".desktop": "thunar.desktop" becomes "thunar", the
                // form looked up by id.
                if (id.endsWith(".desktop")) id.chop(8);
                // An id named again further down keeps its first, higher rank.
                if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
            }
        }
    }
    return ids;
}

bool showsFolders(const DesktopEntries::Entry& entry) {
    return entry.type == "Application" && entry.mimeTypes.contains(kFolderType) &&
           !sendsFiles(entry.categories);
}

std::optional<DesktopEntries::Entry> find(const DesktopEntries& entries, const QStringList& lists) {
    // A chosen program that is not installed or only sends files is passed over, and the next
    // choice is tried.
    for (const QString& id : chosenFor(kFolderType, lists))
        if (const auto* entry = entries.byId(id); entry && showsFolders(*entry)) return *entry;
    for (const auto* entry : entries.byMimeType(kFolderType))
        if (showsFolders(*entry)) return *entry;
    return std::nullopt;
}

std::optional<QString> open(const QString& path) {
    const auto viewer = find(*DesktopEntries::shared(), mimeappsLists());
    if (!viewer)
        return QString::fromUtf8(
            "Brak menedżera plików: zainstaluj np. nautilus, dolphin albo thunar");
    if (!QuietStart::detached("gio", {"launch", viewer->path, QDir::cleanPath(path)}))
        return QString::fromUtf8("Program %1 nie dał się uruchomić").arg(viewer->name);
    return std::nullopt;
}

}  // namespace FolderViewer
