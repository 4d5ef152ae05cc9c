#pragma once

#include <QString>

// Appends one line per event to a log file, beginning with the local date and
// time. The file is opened for append-or-create on each line, so a log is
// never truncated and a failed open loses only that line.
class FileLogger {
public:
    explicit FileLogger(QString path);
    bool log(const QString& message) const;
    // Appends `line` exactly as given, for logs with a line form of their own.
    bool appendLine(const QString& line) const;
    QString path() const { return m_path; }

    static QString linePrefix();  // "yyyy-MM-dd HH:mm:ss "

private:
    QString m_path;
};
