/*
 * Builds a small real file tree in a temporary folder and can turn any folder into a map that
 * tests compare before and after a transfer. The writing helpers take paths relative to the root,
 * while the snapshot takes a full path and returns keys relative to it. The standard tree is made
 * once, and remade by wiping both main folders first.
 */
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Real folders for transfers: a source folder with files, a folder tree and a
// link, and a destination folder that already holds a file of the same name.
struct TransferFixture {
    // Deletes the whole tree when the fixture is destroyed.
    QTemporaryDir root;

    QString source() const { return root.path() + "/zrodlo"; }
    QString target() const { return root.path() + "/cel"; }
    QString at(const QString& relative) const { return root.path() + "/" + relative; }

    // Creates missing parent folders first, and replaces the content of a file that already
    // exists.
    void write(const QString& relative, const QByteArray& bytes) const {
        const QString path = at(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    void makeStandardTree() const {
        write("zrodlo/Raport.pdf", "raport");
        // 3 << 20 is 3,145,728 bytes, far larger than the few bytes in the other files.
        write("zrodlo/duzy.bin", QByteArray(3 << 20, 'x'));
        write("zrodlo/drzewo/x.txt", "iks");
        write("zrodlo/drzewo/._meta", "ukryty");
        write("zrodlo/drzewo/sub/y.txt", "igrek");
        // The target is relative to the link's own folder, sub, which has no x.txt, so the link
        // dangles. A snapshot shows it as "->x.txt".
        QFile::link("x.txt", at("zrodlo/drzewo/sub/l"));
        write("cel/Raport.pdf", "stary raport");
    }

    // Other folders made under the root are left alone.
    void remake() const {
        QDir(source()).removeRecursively();
        QDir(target()).removeRecursively();
        makeStandardTree();
    }

    // Every file and link under `folder`: relative path → content (a link's
    // target after "->").
    static QMap<QString, QByteArray> snapshot(const QString& folder) {
        QMap<QString, QByteArray> files;
        QDir dir(folder);
        // A missing folder gives the same empty map as an empty one.
        if (!dir.exists()) return files;
        // Hidden is needed for names such as ._meta, and System for dangling links and pipes,
        // which would otherwise be skipped.
        for (const QFileInfo& info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot)) {
            const QString name = info.fileName();
            // Must come before the folder check, because isDir() follows links and would descend
            // into the target.
            if (info.isSymLink()) {
                char link[4096];
                // Reads the target as stored, not resolved. readlink() adds no terminating null,
                // so the length comes from its result.
                const ssize_t n =
                    ::readlink(QFile::encodeName(info.filePath()).constData(), link, sizeof link);
                files.insert(name, "->" + QByteArray(link, n > 0 ? int(n) : 0));
            } else if (info.isDir()) {
                // The folder gets an entry of its own, so that empty folders are compared too.
                files.insert(name + "/", {});
                const auto inner = snapshot(info.filePath());
                for (auto it = inner.cbegin(); it != inner.cend(); ++it)
                    files.insert(name + "/" + it.key(), it.value());
            } else if (struct stat st; ::lstat(QFile::encodeName(info.filePath()), &st) == 0 &&
                                       !S_ISREG(st.st_mode)) {
                files.insert(name, "<special>");  // opening a pipe would block
            } else {
                QFile file(info.filePath());
                file.open(QIODevice::ReadOnly);
                files.insert(name, file.readAll());
            }
        }
        return files;
    }
};
