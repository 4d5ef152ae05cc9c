#pragma once

#include <QString>
#include <optional>

// A lock file that the running process holds with flock() and a POSIX
// record lock. Both end with the process, so the file itself says nothing
// about a holder: one left by a crash or a reboot, empty or garbled, is taken
// over, while a live holder keeps it whatever it wrote. It is opened without
// following a link and without blocking, so a FIFO or a link in its place
// refuses instead of hanging the start. The holder writes its process number
// and host into it for the message of a start that finds it held.
class OwnedLockFile {
public:
    explicit OwnedLockFile(QString path);
    ~OwnedLockFile();
    OwnedLockFile(const OwnedLockFile&) = delete;
    OwnedLockFile& operator=(const OwnedLockFile&) = delete;

    // Who holds the lock, as the holder wrote it (pid 0 when it wrote none).
    struct Holder {
        qint64 pid = 0;
        QString host;
    };
    struct Refusal {
        // Set when another process holds the lock; else the file cannot be
        // used at all and `reason` says why, in Polish.
        std::optional<Holder> holder;
        QString reason;
    };

    // Takes the lock, waiting up to `waitSeconds` for a holder to let it go;
    // none when taken (or held here already).
    std::optional<Refusal> acquire(double waitSeconds = 0);
    QString path() const { return m_path; }

private:
    std::optional<Refusal> tryOnce();
    // One open and lock of the file: a refusal, or none with the file held
    // (m_fd set) or found replaced meanwhile.
    std::optional<Refusal> lockOpened();
    void release();

    const QString m_path;
    int m_fd = -1;
};
