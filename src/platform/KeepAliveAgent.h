#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/ManagedService.h"

// The keep-alive agent: while registered, the system runs the application
// and starts it again when it ends abnormally. One supervisor owns the
// process, so a process the agent does not run hands itself over to it, and
// a relaunch of a process it runs goes through it.
class KeepAliveAgent : public ManagedService {
public:
    // The reason on failure, none on success; called on the main thread.
    using Reply = std::function<void(std::optional<QString>)>;

    // This process is the one the agent runs.
    virtual bool runsThisProcess() const = 0;
    // Ask the system to start the agent's process, or to replace the running
    // one with a new one. Neither blocks; `reply` runs while `context` lives.
    virtual void start(QObject* context, Reply reply) = 0;
    virtual void restart(QObject* context, Reply reply) = 0;
};
