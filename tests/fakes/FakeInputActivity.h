/*
 * Both readings come straight from fields, whether or not keys are watched; until set, there is no
 * key time at all.
 */
#pragma once

#include "platform/InputActivity.h"

// Input idle times that the test sets.
class FakeInputActivity : public InputActivity {
    Q_OBJECT
public:
    std::optional<double> secondsSinceKeyDown() const override { return sinceKeyDown; }
    std::optional<double> secondsSinceInput() const override { return sinceInput; }

    std::optional<double> sinceKeyDown;
    std::optional<double> sinceInput = 1.0;

protected:
    void watchKeys(bool) override {}
};
