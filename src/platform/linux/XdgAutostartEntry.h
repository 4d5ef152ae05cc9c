#pragma once

#include "platform/ManagedService.h"

// The application at login: an XDG autostart entry "brimlet.desktop" under
// $XDG_CONFIG_HOME/autostart. An entry the user hid counts as not registered.
class XdgAutostartEntry : public ManagedService {
public:
    explicit XdgAutostartEntry(QString executable);
    static QString path();

    Status status() const override;
    std::optional<QString> registerService() override;
    std::optional<QString> unregisterService() override;

private:
    QString m_executable;
};
