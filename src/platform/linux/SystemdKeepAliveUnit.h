#pragma once

#include "platform/ManagedService.h"

// The keep-alive agent: a systemd user unit that starts the application with
// the graphical session and again after it failed. Enabled means the unit
// is wanted by graphical-session.target, as `systemctl --user enable` does.
class SystemdKeepAliveUnit : public ManagedService {
public:
    explicit SystemdKeepAliveUnit(QString executable);
    static QString unitPath();
    static QString wantsLinkPath();

    Status status() const override;
    std::optional<QString> registerService() override;
    std::optional<QString> unregisterService() override;

private:
    QString m_executable;
};
