#pragma once

#include "platform/ManagedService.h"

// A service whose status the test sets; registering enables it unless the
// test makes it fail.
class FakeManagedService : public ManagedService {
public:
    Status status() const override { return currentStatus; }
    std::optional<QString> registerService() override {
        ++registrations;
        if (failure) return failure;
        currentStatus = Status::Enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override {
        ++unregistrations;
        if (failure) return failure;
        currentStatus = Status::NotRegistered;
        return std::nullopt;
    }

    Status currentStatus = Status::NotRegistered;
    std::optional<QString> failure;
    int registrations = 0;
    int unregistrations = 0;
};
