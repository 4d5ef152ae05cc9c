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
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    const QByteArray line = (linePrefix() + message + "\n").toUtf8();
    return file.write(line) == line.size();
}
