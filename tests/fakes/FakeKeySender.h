/*
 * Focus requests, keys and pauses are recorded without waiting or real input. A successful focus
 * request decides which process later key events are attributed to, until the next one succeeds.
 */
#pragma once

#include <QList>
#include <QStringList>
#include <QThread>

#include "platform/KeySender.h"

class FakeKeySender : public KeySender {
public:
    struct Event {
        quint16 key = 0;
        quint64 flags = 0;
        bool down = false;
        // 0 when no focus request has succeeded yet.
        qint64 pid = 0;  // the process focused when it was posted
        bool operator==(const Event&) const = default;
    };

    bool focusProcess(qint64 pid, double timeout) override {
        Q_UNUSED(timeout);
        focusRequests.append(pid);
        threads.append(QThread::currentThread()->objectName());
        // A refused request is still recorded, but the focus stays where it was.
        if (refuses) return false;
        m_focused = pid;
        return true;
    }
    void postKey(quint16 key, quint64 flags, bool down) override {
        events.append({key, flags, down, m_focused});
        threads.append(QThread::currentThread()->objectName());
    }
    void pause(double seconds) override { pauses.append(seconds); }
    bool postsMediaKeys() const override { return mediaKeys; }
    void postMediaKey(MediaKey key) override { mediaKeysPosted.append(key); }
    // With process 5 focused, a key for process 7 records a request for 7, posts the key and
    // restores 5. The return to 5 is not recorded as a request.
    bool postMediaKeyTo(qint64 pid, MediaKey key, double timeout) override {
        const qint64 before = m_focused;
        if (!focusProcess(pid, timeout)) return false;
        postMediaKey(key);
        m_focused = before;  // the keyboard goes back
        return true;
    }

    bool refuses = false;
    bool mediaKeys = true;
    QList<MediaKey> mediaKeysPosted;
    QList<qint64> focusRequests;
    QList<Event> events;
    QList<double> pauses;
    QStringList threads;  // the name of the thread of every focus request and key

private:
    qint64 m_focused = 0;
};
