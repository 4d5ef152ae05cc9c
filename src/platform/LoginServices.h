#pragma once

#include <memory>

#include "platform/KeepAliveAgent.h"

// The application at login and the keep-alive agent that starts it again
// whenever it has ended ("com.quillfen.Brimlet.keepalive").
class LoginServices {
public:
    LoginServices(std::unique_ptr<ManagedService> mainApp,
                  std::unique_ptr<KeepAliveAgent> keepAliveAgent)
        : m_mainApp(std::move(mainApp)), m_keepAliveAgent(std::move(keepAliveAgent)) {}
    static std::unique_ptr<LoginServices> createDefault();

    ManagedService& mainApp() { return *m_mainApp; }
    KeepAliveAgent& keepAliveAgent() { return *m_keepAliveAgent; }

private:
    std::unique_ptr<ManagedService> m_mainApp;
    std::unique_ptr<KeepAliveAgent> m_keepAliveAgent;
};
