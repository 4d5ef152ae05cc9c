/*
 * Parses desktop entry files into an index by id, with side tables that lead from a URL scheme or
 * a window class to an id. The constructor fills all three once and the lookups only read them.
 * Lookups by scheme or class go through the id to the entry, and the pointers they give lead into
 * the index, so they last only as long as it does.
 */
#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "platform/BoundedRead.h"
#include "platform/linux/DesktopEntriesWatch.h"

std::shared_ptr<const DesktopEntries> DesktopEntries::shared() {
    return DesktopEntriesWatch::shared().entries();
}

namespace {

// The entry files of a folder, at most kMaxEntriesPerFolder, in name order
// so that the same folders always give the same index.
QStringList entryFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {"*.desktop"}, QDir::Files);
    while (files.size() < DesktopEntries::kMaxEntriesPerFolder && it.hasNext()) {
        it.next();
        files.append(it.fileName());
    }
    files.sort();
    return files;
}

}  // namespace

DesktopEntries::DesktopEntries(const QStringList& folders) {
    // Earlier folders win, as the XDG lookup order says.
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : entryFiles(folder)) {
            // Dropping the 8 characters of ".desktop" gives the id, so a file hidden by an earlier
            // folder is not even opened. A file that could not be read leaves its id free for a
            // later folder.
            if (m_byId.contains(file.chopped(8))) continue;
            const auto entry = read(dir.filePath(file));
            if (!entry) continue;
            const QString& id = entry->id;
            // The first entry to declare a scheme keeps it: by folder order, then by file name.
            for (const QString& scheme : entry->urlSchemes)
                if (!m_idByScheme.contains(scheme)) m_idByScheme.insert(scheme, id);
            m_byId.insert(id, *entry);
            // The declared class and the full id replace what is there, while the two guesses
            // below only fill gaps. "org.gnome.Foo" with class "Bar" and program "foo-app" is
            // found under "bar" and "org.gnome.foo", and under "foo" and "foo-app" if these were
            // free.
            if (!entry->windowClass.isEmpty()) m_idByClass.insert(entry->windowClass.toLower(), id);
            m_idByClass.insert(id.toLower(), id);
            const QString last = id.section('.', -1).toLower();  // org.gnome.Foo -> foo
            if (!m_idByClass.contains(last)) m_idByClass.insert(last, id);
            const QString program = entry->program.toLower();
            if (!program.isEmpty() && !m_idByClass.contains(program))
                m_idByClass.insert(program, id);
        }
    }
}

std::optional<DesktopEntries::Entry> DesktopEntries::read(const QString& path) {
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxEntryBytes);
    if (!bytes) return std::nullopt;
    QString id = QFileInfo(path).fileName();
    if (id.endsWith(".desktop")) id.chop(8);
    // The name starts as the id, so an entry without a Name= line still has one to show.
    Entry entry{id, id, path, {}, {}, {}, {}, {}, {}, {}};
    bool inMainGroup = false;
    for (const QByteArray& raw : bytes->split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) {
            // Other groups, such as "[Desktop Action new-window]", have Name= and Exec= lines of
            // their own, which would overwrite the application's.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup) continue;
        // Translated keys such as "Name[pl]=" do not match, so the untranslated name is kept. When
        // a key repeats, its last line wins.
        if (line.startsWith("Name=")) entry.name = line.mid(5);
        if (line.startsWith("StartupWMClass=")) entry.windowClass = line.mid(15);
        if (line.startsWith("Icon=")) entry.icon = line.mid(5);
        // "Exec=/usr/bin/foo --new %U" is cut at the first space to "/usr/bin/foo", then to "foo".
        if (line.startsWith("Exec="))
            entry.program = line.mid(5).section(' ', 0, 0).section('/', -1);
        if (line.startsWith("Type=")) entry.type = line.mid(5);
        if (line.startsWith("Categories="))
            entry.categories = line.mid(11).split(';', Qt::SkipEmptyParts);
        if (line.startsWith("MimeType="))
            for (const QString& type : line.mid(9).split(';', Qt::SkipEmptyParts)) {
                // The prefix has 17 characters: "x-scheme-handler/HTTPS;text/html;" gives the
                // scheme "https" and the MIME type "text/html".
                if (type.startsWith("x-scheme-handler/"))
                    entry.urlSchemes.append(type.mid(17).toLower());
                else
                    entry.mimeTypes.append(type.toLower());
            }
    }
    return entry;
}

const DesktopEntries::Entry* DesktopEntries::byId(const QString& id) const {
    auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &*it;
}

const DesktopEntries::Entry* DesktopEntries::byUrlScheme(const QString& scheme) const {
    auto it = m_idByScheme.constFind(scheme.toLower());
    return it == m_idByScheme.constEnd() ? nullptr : byId(*it);
}

QList<const DesktopEntries::Entry*> DesktopEntries::byMimeType(const QString& mimeType) const {
    QList<const Entry*> found;
    for (const Entry& entry : m_byId)
        if (entry.mimeTypes.contains(mimeType.toLower())) found.append(&entry);
    // A QHash has no fixed order; sorting by id gives callers the same list each time.
    std::sort(found.begin(), found.end(),
              [](const Entry* a, const Entry* b) { return a->id < b->id; });
    return found;
}

const DesktopEntries::Entry* DesktopEntries::byWindowClass(const QString& windowClass) const {
    auto it = m_idByClass.constFind(windowClass.toLower());
    return it == m_idByClass.constEnd() ? nullptr : byId(*it);
}

// A stream id that names no entry gives way to the entry of the program, but is returned as it
// came when the program is unknown too. The result can therefore be a name that byId does not
// find.
QString DesktopEntries::applicationIdOf(const QString& streamId, const QString& program) const {
    if (!streamId.isEmpty() && byId(streamId)) return streamId;
    if (const Entry* entry = byWindowClass(program)) return entry->id;
    return streamId.isEmpty() ? program : streamId;
}
