/*
 * Lets a test raise the inherited session signals by plain calls.
 */
#pragma once

#include "platform/SessionEvents.h"

class FakeSessionEvents : public SessionEvents {
    Q_OBJECT
public:
    void wake() { emit didWake(); }
    void switchDesktop() { emit activeSpaceChanged(); }
    void changeTimeZone() { emit timeZoneChanged(); }
};
