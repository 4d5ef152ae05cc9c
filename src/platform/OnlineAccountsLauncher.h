#pragma once

#include <memory>

// Opens the desktop's settings where the user adds online accounts, whose
// calendars the calendar store then shows.
class OnlineAccountsLauncher {
public:
    virtual ~OnlineAccountsLauncher() = default;
    static std::unique_ptr<OnlineAccountsLauncher> createDefault();

    // Whether this desktop has such settings to open.
    virtual bool isAvailable() const = 0;
    // Starts them; false when there are none or they did not start.
    virtual bool open() = 0;
};
