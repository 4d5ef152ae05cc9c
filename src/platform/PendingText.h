#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A text a local service is working on: the whole text so far while it
// streams, then exactly once either the finished text or a failure. Lives on
// the main thread; whoever asked for it deletes it.
class PendingText : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        Cancelled,    // cancel() was called
        Unavailable,  // no service answers at the address, or it is not allowed
        Failed,       // the service refused, answered nonsense, too much or too late
    };
    Q_ENUM(Failure)

    using QObject::QObject;

    bool isFinished() const { return m_finished; }
    // Stops the work; reports Cancelled unless it has ended already.
    void cancel();
    // Calls `done` once, while `context` lives, with the finished text, or
    // with none and the failure; the pending text deletes itself after.
    void onEnd(QObject* context, std::function<void(std::optional<QString>, Failure)> done);

signals:
    void snapshot(const QString& whole);
    void finished(const QString& text);
    void failed(PendingText::Failure failure);

protected:
    void update(const QString& whole);
    void succeed(const QString& text);
    void fail(Failure failure);
    // Called once when the work ends early (cancelled or failed).
    virtual void abort() {}

private:
    bool m_finished = false;
};
