#include "platform/linux/PulseLink.h"

#include <QCoreApplication>
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/linux/PulseServer.h"

namespace {

// A broken connection is made again after the first delay, then after twice
// as long each time up to the last.
constexpr double kFirstRetry = 2;
constexpr double kLastRetry = 64;

}  // namespace

PulseLink::PulseLink() : m_retryDelay(kFirstRetry) {
    // Changes are announced on the main thread, whichever thread made it.
    if (QCoreApplication::instance()) moveToThread(QCoreApplication::instance()->thread());
}

PulseLink::~PulseLink() = default;

std::shared_ptr<PulseServer> PulseLink::server() {
    std::lock_guard guard(m_lock);
    m_server = PulseServer::shared();
    return m_server;
}

void PulseLink::follow() {
    if (!m_followed) follow(server());
}

void PulseLink::follow(const std::shared_ptr<PulseServer>& server) {
    if (m_followed) disconnect(m_followed.get(), nullptr, this, nullptr);
    m_followed = server;
    connect(server.get(), &PulseServer::changed, this, &PulseLink::serverChanged);
    // A connection that could not even be started announces nothing.
    if (server->broken()) serverChanged();
}

void PulseLink::serverChanged() {
    emit changed();
    if (!m_followed->broken()) {
        m_retryDelay = kFirstRetry;
        return;
    }
    if (m_retrying) return;
    m_retrying = true;
    Platform::get<Clock>().after(m_retryDelay, this, [this] {
        m_retrying = false;
        follow(server());
        emit changed();
    });
    m_retryDelay = std::min(m_retryDelay * 2, kLastRetry);
}
