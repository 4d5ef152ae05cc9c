#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/Setting.h"

class AppDelegate;

// One named step of the launch. It runs only while every setting in `whenOn`
// is true and every one in `whenOff` is false, read as the step comes up.
struct StartupStep {
    QString name;
    std::function<void()> run;
    std::vector<const Setting<bool>*> whenOn = {};
    std::vector<const Setting<bool>*> whenOff = {};
};

// What the delegate does once launching has finished: every step in order,
// each once. The shared services start here; a service that joins the launch
// adds its start call to the table in StartupSequence.cpp, in its place.
class StartupSequence {
public:
    explicit StartupSequence(AppDelegate& delegate);

    const std::vector<StartupStep>& steps() const { return m_steps; }
    bool isDue(const StartupStep& step) const;

    // Hands every due step to `perform` in order; tests record the steps
    // instead of running them.
    void run(const std::function<void(const StartupStep&)>& perform) const;
    void run() const;

private:
    std::vector<StartupStep> m_steps;
};
