/*
 * Opens the file anew for each line and stamps lines with the time of the platform's Clock.
 */
#include "platform/FileLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Clock.h"
#include "platform/Platform.h"

FileLogger::FileLogger(QString path) : m_path(std::move(path)) {}

QString FileLogger::linePrefix() {
    return Platform::get<Clock>().now().toString("yyyy-MM-dd HH:mm:ss ");
}

bool FileLogger::log(const QString& message) const {
    return appendLine(linePrefix() + message + "\n");
}

bool FileLogger::appendLine(const QString& line) const {
    // Append mode creates a missing file but not its folder; if this fails, the open below reports
    // it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = line.toUtf8();
    return file.write(bytes) == bytes.size();
}
