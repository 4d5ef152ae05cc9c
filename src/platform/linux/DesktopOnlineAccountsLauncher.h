#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/OnlineAccountsLauncher.h"

// GNOME's Settings at its online accounts panel, or KDE Plasma's System
// Settings at its accounts module where that module is installed. Other
// desktops (a bare window manager) have none.
class DesktopOnlineAccountsLauncher : public OnlineAccountsLauncher {
public:
    struct Command {
        QString program;
        QStringList arguments;
        bool operator==(const Command&) const = default;
    };

    // `desktops`: the names of XDG_CURRENT_DESKTOP; `programPaths`: where
    // the programs are looked for (empty: the PATH); `pluginPaths`: the Qt
    // plugin folders where KDE's modules lie.
    DesktopOnlineAccountsLauncher(const QStringList& desktops, const QStringList& programPaths,
                                  const QStringList& pluginPaths);

    bool isAvailable() const override { return m_command.has_value(); }
    bool open() override;

    std::optional<Command> command() const { return m_command; }

private:
    std::optional<Command> m_command;
};
