#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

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
