#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

// Files of the /proc- and /sys-like trees that back-end tests read.

// Writes `text` to `path`, replacing it and making its folders.
inline void writeFixtureFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
}

// One file per attribute in `folder`, each value ending in a newline as the
// kernel's attribute files do.
inline void writeAttributes(const QString& folder, const QMap<QString, QByteArray>& attributes) {
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        writeFixtureFile(folder + '/' + it.key(), it.value() + '\n');
}

// A /proc-like tree: processes with their stat line and descriptor links.
class ProcFixture {
public:
    void process(qint64 pid, qint64 parent, const QString& name, const QStringList& fds = {}) {
        const QString dir = root.filePath(QString::number(pid));
        writeFixtureFile(
            dir + "/stat",
            QString("%1 (%2) S %3 1 1 0 -1\n").arg(pid).arg(name).arg(parent).toUtf8());
        QDir().mkpath(dir + "/fd");
        int n = 0;
        for (const QString& target : fds)
            QFile::link(target, QString("%1/fd/%2").arg(dir).arg(n++));
    }
    QTemporaryDir root;
};
