#pragma once

#include "platform/OnlineAccountsLauncher.h"

// A desktop with accounts settings that open, unless told otherwise.
class FakeOnlineAccountsLauncher : public OnlineAccountsLauncher {
public:
    bool isAvailable() const override { return available; }
    bool open() override {
        ++opens;
        return available && starts;
    }

    bool available = true;
    bool starts = true;
    int opens = 0;
};
