#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>

// One running stream of the system log lines in which the headphones report
// a change of their listening mode. Destroying the stream ends it.
class ListeningModeStream : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Raw output as it arrives, not split into lines.
    void output(const QByteArray& bytes);
    // The stream stopped by itself: its output closed or the log tool exited,
    // whichever the back end learns first. Sent at most once, never after the
    // stream was destroyed.
    void ended(int status);
};

// Where the listening-mode banners of the headphones can be followed.
class ListeningModeLog {
public:
    virtual ~ListeningModeLog() = default;
    static std::unique_ptr<ListeningModeLog> createDefault();

    // False where the system writes no such lines: `open` then always fails.
    virtual bool isAvailable() const = 0;
    // Starts a stream; none when it cannot be started.
    virtual std::unique_ptr<ListeningModeStream> open() = 0;
};
