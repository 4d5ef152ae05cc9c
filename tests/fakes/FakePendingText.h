#pragma once

#include "platform/PendingText.h"

// A pending text the test streams, finishes or fails by hand.
class FakePendingText : public PendingText {
public:
    using PendingText::fail;
    using PendingText::succeed;
    using PendingText::update;
    bool aborted = false;

protected:
    void abort() override { aborted = true; }
};
