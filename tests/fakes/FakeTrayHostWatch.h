/*
 * Lets a test announce a tray host by calling `start`.
 */
#pragma once

#include "platform/TrayHostWatch.h"

class FakeTrayHostWatch : public TrayHostWatch {
    Q_OBJECT
public:
    void start() { emit hostStarted(); }
};
