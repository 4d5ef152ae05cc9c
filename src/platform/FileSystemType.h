#pragma once

#include <QString>

// The type of the file system that holds a path ("ext4", "nfs4",
// "fuse.sshfs" …), from the mount table, and whether it is reached over the
// network.
class FileSystemType {
public:
    // `mountTable`: a file in the form of /proc/self/mountinfo.
    explicit FileSystemType(QString mountTable = QStringLiteral("/proc/self/mountinfo"));

    // The type of the deepest mount that holds the (resolved) path; "" when
    // the table cannot be read.
    QString of(const QString& path) const;
    static bool isNetwork(const QString& type);
    // A path field of the mount table, whose blanks and backslashes are
    // written as octal escapes.
    static QString decodePath(const QByteArray& field);

private:
    QString m_table;
};
