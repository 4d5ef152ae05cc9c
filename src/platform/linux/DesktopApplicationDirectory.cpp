/*
 * Answers what an application is called and where its icon file lies, from the current snapshot of
 * desktop entries and a search on disk. Each question looks the files up anew; nothing is cached
 * here.
 */
#include "platform/linux/DesktopApplicationDirectory.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "platform/linux/DesktopEntriesWatch.h"

std::unique_ptr<ApplicationDirectory> ApplicationDirectory::createDefault() {
    return std::make_unique<DesktopApplicationDirectory>(
        DesktopEntriesWatch::shared(),
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

DesktopApplicationDirectory::DesktopApplicationDirectory(const DesktopEntriesWatch& entries,
                                                         QStringList dataDirs)
    : m_entries(entries), m_dataDirs(std::move(dataDirs)) {}

std::optional<InstalledApplication> DesktopApplicationDirectory::application(
    const QString& id) const {
    // The local pointer keeps the snapshot alive: `entry` points into it, and a reread may replace
    // the shared one meanwhile.
    const auto entries = m_entries.entries();
    const auto* entry = entries->byId(id);
    if (!entry) return std::nullopt;
    return InstalledApplication{entry->id, entry->name, iconFile(entry->icon)};
}

QString DesktopApplicationDirectory::iconFile(const QString& icon) const {
    if (icon.isEmpty()) return {};
    // An absolute path that does not exist gives no icon; the theme is not searched for it.
    if (QFileInfo(icon).isAbsolute()) return QFileInfo::exists(icon) ? icon : QString();
    // Larger bitmaps first; a scalable icon serves at any size.
    static const QStringList sizes{"128x128", "256x256",  "96x96", "64x64",
                                   "48x48",   "scalable", "32x32"};
    // The folder outranks the size: a 32x32 icon in the first data folder beats a 128x128 one in
    // the second. Pixmaps come after all sizes of their own folder, but before the next folder.
    for (const QString& dir : m_dataDirs) {
        for (const QString& size : sizes) {
            for (const char* ext : {".png", ".svg"}) {
                // For "foo" in /usr/share this tries
                // /usr/share/icons/hicolor/128x128/apps/foo.png, then foo.svg, then the 256x256
                // pair.
                const QString path =
                    QString("%1/icons/hicolor/%2/apps/%3%4").arg(dir, size, icon, ext);
                if (QFileInfo::exists(path)) return path;
            }
        }
        for (const char* ext : {".png", ".svg"}) {
            const QString path = QString("%1/pixmaps/%2%3").arg(dir, icon, ext);
            if (QFileInfo::exists(path)) return path;
        }
    }
    return {};
}
