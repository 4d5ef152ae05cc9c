#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/ScreenRecorder.h"

class DesktopEntries;

// A screen recorder that is a program of its own, started apart from us; it
// opened when the program started.
class LaunchedRecorder : public ScreenRecorder {
public:
    struct Command {
        QString program;
        QStringList arguments;
        bool operator==(const Command&) const = default;
    };
    // Looks the program up when it is asked for: it may be installed later.
    using Finder = std::function<std::optional<Command>()>;

    explicit LaunchedRecorder(Finder find);

    // KDE's Spectacle, selecting the area to record.
    static std::optional<Command> spectacle();
    // The first recorder installed with a desktop entry, in our order.
    static std::optional<Command> fromDesktopEntries(const DesktopEntries& entries);

    void open(QObject* context, std::function<void(bool opened)> done) override;

private:
    Finder m_find;
};
