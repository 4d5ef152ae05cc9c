#pragma once

#include <QObject>
#include <memory>
#include <mutex>

class PulseServer;

// One back end's hold on the shared sound server connection: made on first
// use and again once it broke. Once followed, the connection's changes are
// announced, and a connection that broke is made again, less often the
// longer the server stays away.
class PulseLink : public QObject {
    Q_OBJECT
public:
    PulseLink();
    ~PulseLink() override;

    // The connection; from any thread.
    std::shared_ptr<PulseServer> server();
    // From now on `changed` follows the connection. On the main thread.
    void follow();

signals:
    // The server's picture changed, or the connection broke; on the main thread.
    void changed();

private:
    void follow(const std::shared_ptr<PulseServer>& server);
    void serverChanged();

    std::mutex m_lock;  // m_server, which worker queues and the main thread share
    std::shared_ptr<PulseServer> m_server;
    // The main thread's: the connection whose changes are announced.
    std::shared_ptr<PulseServer> m_followed;
    double m_retryDelay;
    bool m_retrying = false;
};
