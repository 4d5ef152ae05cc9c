#pragma once

#include <QList>
#include <QObject>
#include <QUrl>
#include <functional>

#include "platform/SerialQueue.h"

// Asks what dropped and shelved files are, off the main thread: a file on a
// hung network mount stalls only the check, never the notch. Checks run one
// at a time in the order asked; each answer comes back on the receiver's
// thread. Lives as long as the service that owns it.
class FolderCheck {
public:
    struct Kind {
        bool exists = false;
        bool folder = false;   // links followed
        bool network = false;  // a folder reached over the network
        bool operator==(const Kind&) const = default;
    };

    explicit FolderCheck(const QString& label) : m_queue(label) {}

    // One kind per URL, in their order; a URL that is no local file does not exist.
    void check(QObject* receiver, const QList<QUrl>& urls, std::function<void(QList<Kind>)> done);
    // Waits until every check asked has answered (tests).
    void drain() { m_queue.drain(); }

private:
    SerialQueue m_queue;
};
