/*
 * Finds a path's file system type by scanning the whole mount table on each call, so mounts made
 * since the last one count. The path is resolved first, each mount point is unescaped and compared
 * with it, and the longest match gives the type. Deciding whether a type is a network one needs
 * only its name.
 */
#include "platform/FileSystemType.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

QString FileSystemType::decodePath(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            // "\040" is octal for 32, a space. Bytes are collected first and decoded as UTF-8 at
            // the end, since one character may span several bytes.
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

namespace {

bool holds(const QString& mountPoint, const QString& path) {
    if (mountPoint == "/") return true;
    // The added slash keeps "/mnt/a" from holding "/mnt/ab".
    return path == mountPoint || path.startsWith(mountPoint + '/');
}

}  // namespace

FileSystemType::FileSystemType(QString mountTable) : m_table(std::move(mountTable)) {}

QString FileSystemType::of(const QString& path) const {
    QFile file(m_table);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when nothing exists there; the path is then matched as given.
    const QString target = canonical.isEmpty() ? path : canonical;
    QString best;
    qsizetype bestLength = -1;
    // Fields: id parent major:minor root mount-point options [optional…] - type source …
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so the type is found from the lone dash, not by a
        // fixed index.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size()) continue;
        const QString mountPoint = decodePath(fields[4]);
        // Later mounts over the same point hide earlier ones.
        if (holds(mountPoint, target) && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            best = QString::fromUtf8(fields[dash + 1]);
        }
    }
    return best;
}

bool FileSystemType::isNetwork(const QString& type) {
    static const QSet<QString> network{"nfs",       "nfs4",  "cifs",  "smb3", "smbfs", "ncpfs",
                                       "9p",        "afs",   "ceph",  "coda", "davfs", "lustre",
                                       "glusterfs", "sshfs", "ocfs2", "gfs2"};
    if (network.contains(type)) return true;
    // FUSE file systems name their daemon after a dot.
    static const QSet<QString> fuse{"sshfs",  "gvfsd-fuse", "gvfs-fuse-daemon",
                                    "rclone", "glusterfs",  "davfs2",
                                    "s3fs",   "smbnetfs",   "curlftpfs"};
    // "fuse.sshfs" is looked up as "sshfs"; an unlisted daemon counts as local.
    return type.startsWith("fuse.") && fuse.contains(type.mid(5));
}
