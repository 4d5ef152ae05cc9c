/*
 * Test doubles for a managed service and a keep-alive agent. Registering and unregistering answer
 * at once, steered by `failure`, while the agent's starts and restarts pile up in `requests` until
 * the test answers them.
 */
#pragma once

#include <QPointer>
#include <vector>

#include "platform/KeepAliveAgent.h"
#include "platform/ManagedService.h"

// A service whose status the test sets; registering enables it unless the
// test makes it fail.
template <class Service>
class FakeServiceOf : public Service {
public:
    using Status = ManagedService::Status;

    Status status() const override { return currentStatus; }
    std::optional<QString> registerService() override {
        ++registrations;
        // The attempt is already counted here, but a failure leaves `currentStatus` as it was.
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

using FakeManagedService = FakeServiceOf<ManagedService>;

// The agent's starts and restarts wait for the test's `answer`.
class FakeKeepAliveAgent : public FakeServiceOf<KeepAliveAgent> {
public:
    bool runsThisProcess() const override { return runsUs; }
    void start(QObject* context, Reply reply) override {
        requests.push_back({"start", context, std::move(reply)});
    }
    void restart(QObject* context, Reply reply) override {
        requests.push_back({"restart", context, std::move(reply)});
    }
    // Answers the oldest request; none is success.
    void answer(std::optional<QString> error = std::nullopt) {
        // Needs a waiting request, as front() on an empty vector is undefined. The request leaves
        // the queue before its reply runs, so a reply may start or restart the agent again.
        Request request = std::move(requests.front());
        requests.erase(requests.begin());
        // QPointer turns null when its object is destroyed, so a reply whose context has gone is
        // dropped.
        if (request.context) request.reply(error);
    }

    struct Request {
        QString kind;
        QPointer<QObject> context;
        Reply reply;
    };
    bool runsUs = false;
    std::vector<Request> requests;
};
