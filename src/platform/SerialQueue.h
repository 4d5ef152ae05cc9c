#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

// A named queue that runs blocking work (sound-server queries, file scans,
// D-Bus calls that wait) one job at a time off the main thread, and hands each
// result back to the thread of a receiver object.
class SerialQueue {
public:
    explicit SerialQueue(const QString& label);
    ~SerialQueue();

    QString label() const { return m_label; }

    void async(std::function<void()> work);

    // Runs `work` on the queue, then `done(result)` on `receiver`'s thread
    // unless the receiver is gone by then.
    template <class R>
    void run(QObject* receiver, std::function<R()> work, std::function<void(R)> done) {
        QPointer<QObject> guard(receiver);
        async([guard, work = std::move(work), done = std::move(done)] {
            auto result = std::make_shared<R>(work());
            if (!guard) return;
            QMetaObject::invokeMethod(
                guard.data(),
                [guard, done, result] {
                    if (guard) done(std::move(*result));
                },
                Qt::QueuedConnection);
        });
    }

    // Waits until every queued job has run (shutdown and tests).
    void drain();

private:
    QString m_label;
    QThreadPool m_pool;
};
