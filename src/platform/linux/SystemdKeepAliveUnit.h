#pragma once

#include "platform/KeepAliveAgent.h"

// The keep-alive agent: a systemd user unit that starts the application with
// the graphical session and again after it failed. Enabled means the unit
// is wanted by graphical-session.target, as `systemctl --user enable` does.
// The unit marks the process it runs with BRIMLET_KEEPALIVE in its
// environment; the mark is taken out at once so that children do not carry it.
class SystemdKeepAliveUnit : public KeepAliveAgent {
public:
    explicit SystemdKeepAliveUnit(QString executable, QString unit = defaultUnit());
    static QString defaultUnit();
    QString unitPath() const;
    QString wantsLinkPath() const;
    // The unit file's text.
    QString unitText() const;

    Status status() const override;
    std::optional<QString> registerService() override;
    std::optional<QString> unregisterService() override;
    bool runsThisProcess() const override { return m_runsThisProcess; }
    void start(QObject* context, Reply reply) override;
    void restart(QObject* context, Reply reply) override;

private:
    void callManager(const char* method, QObject* context, Reply reply);

    QString m_executable;
    QString m_unit;
    bool m_runsThisProcess;
};
