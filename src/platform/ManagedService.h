#pragma once

#include <QString>
#include <memory>
#include <optional>

// A service the system runs on the user's behalf: the application at login,
// or the agent that starts it again whenever it has ended.
class ManagedService {
public:
    enum class Status { NotRegistered, Enabled, RequiresApproval, NotFound };

    virtual ~ManagedService() = default;

    virtual Status status() const = 0;
    // Each returns the reason on failure.
    virtual std::optional<QString> registerService() = 0;
    virtual std::optional<QString> unregisterService() = 0;
};
