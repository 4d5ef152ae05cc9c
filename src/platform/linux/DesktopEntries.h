#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The installed desktop entries (XDG applications folders), indexed by entry
// id and by the window class their windows carry. One index is what the
// folders held when it was read; `shared()` gives the latest.
class DesktopEntries {
public:
    struct Entry {
        QString id;    // file name without ".desktop"
        QString name;  // Name=
        QString path;
        QString icon;            // Icon=: a theme icon name or an absolute path
        QString windowClass;     // StartupWMClass=
        QString program;         // file name of the program Exec= runs
        QStringList urlSchemes;  // from its x-scheme-handler/ MIME types
        QStringList mimeTypes;   // the other MIME types of MimeType=
        QStringList categories;  // Categories=
        QString type;            // Type=: "Application" for a program
    };

    // Entries are a few kilobytes; a bigger file is not one.
    static constexpr qint64 kMaxEntryBytes = 256 * 1024;
    // However many files a folder holds, no more of them are read.
    static constexpr int kMaxEntriesPerFolder = 5000;

    // The main group of one desktop entry file; none when it cannot be read
    // or is not a regular file of at most kMaxEntryBytes.
    static std::optional<Entry> read(const QString& path);

    // The installed entries as last read: read again a moment after an
    // applications folder changes. Keep the snapshot while using what it
    // gives; it never changes, a newer one replaces it.
    static std::shared_ptr<const DesktopEntries> shared();
    explicit DesktopEntries(const QStringList& folders);

    const Entry* byId(const QString& id) const;
    // Also finds an entry by the file name of the program its Exec= runs.
    const Entry* byWindowClass(const QString& windowClass) const;
    // The entry behind a sound stream: the id the stream gives when it names
    // an entry, else the entry of the program that runs it, else whichever
    // of the two names is known.
    QString applicationIdOf(const QString& streamId, const QString& program) const;
    // An entry that declares itself the handler of URLs with this scheme.
    const Entry* byUrlScheme(const QString& scheme) const;
    // The entries that declare this MIME type, by id.
    QList<const Entry*> byMimeType(const QString& mimeType) const;

private:
    QHash<QString, Entry> m_byId;
    QHash<QString, QString> m_idByClass;   // lower-case class -> id
    QHash<QString, QString> m_idByScheme;  // lower-case URL scheme -> id
};
