#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "platform/Clock.h"
#include "platform/SerialQueue.h"

// One file kept written from what its owner holds: after a change the whole
// file is written atomically on the owner's queue, `delay` seconds later (at
// once without a delay). A write that fails leaves the previous file whole,
// is reported through `written` and tried again every `retryDelay` seconds
// until one succeeds; changes made meanwhile go with it.
class RetriedFileWrite : public QObject {
    Q_OBJECT
public:
    // Taken on the main thread at each write; gives the file's bytes on the queue.
    using Contents = std::function<QByteArray()>;

    RetriedFileWrite(QString path, SerialQueue& queue, std::function<Contents()> take, double delay,
                     double retryDelay, QObject* parent = nullptr);

    QString path() const { return m_path; }
    // Asked on the queue right before the file is replaced: false when the
    // file changed since the contents were made from it, which are then made
    // again over the file as it now stands (a few times at most).
    void setStillCurrent(std::function<bool()> check) { m_stillCurrent = std::move(check); }
    // Asked on the queue with the bytes about to be written: the reason, in
    // Polish, when they must not be written, which fails the write.
    void setRefusal(std::function<std::optional<QString>(const QByteArray&)> check) {
        m_refusal = std::move(check);
    }
    // Given, on the queue after each write, a descriptor of the file the
    // write replaced, which it then owns.
    void setReplaced(std::function<void(int)> take) { m_replaced = std::move(take); }
    // What the owner holds changed: a write follows.
    void changed();
    // Writes what is not written yet and waits for it, reporting the outcome;
    // no retry is left behind (quit, tests).
    void flush();
    // The last write on the way out, without the clock or the event loop,
    // which may be gone: the reason when it failed, none when it succeeded
    // or nothing was left to write.
    std::optional<QString> writeLeft();

signals:
    // After each write, with the reason in Polish when it failed.
    void written(const std::optional<QString>& error);

private:
    void schedule(double delay);
    void writeNow();
    void finished(quint64 generation, const std::optional<QString>& error, bool followUp);

    const QString m_path;
    SerialQueue& m_queue;
    const std::function<Contents()> m_take;
    std::function<bool()> m_stillCurrent;
    std::function<std::optional<QString>(const QByteArray&)> m_refusal;
    std::function<void(int)> m_replaced;
    const double m_delay;
    const double m_retryDelay;
    quint64 m_generation = 0;  // counts changes
    quint64 m_writtenGeneration = 0;
    bool m_writing = false;
    QPointer<PlatformTimer> m_pendingWrite;
};
