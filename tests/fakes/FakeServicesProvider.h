/*
 * Publishing succeeds at once and only sets a flag; the test raises requests itself through
 * `send`.
 */
#pragma once

#include "platform/ServicesProvider.h"

class FakeServicesProvider : public ServicesProvider {
    Q_OBJECT
public:
    bool publish() override {
        published = true;
        return true;
    }
    void send(const QString& message, const QString& text) { emit requested(message, text); }

    bool published = false;
};
