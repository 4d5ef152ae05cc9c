#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/Setting.h"

class AppDelegate;
class FirstFrame;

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
// The steps up to the notch windows run at once; everything after them (the
// login item, the shared services, the status item, the hot key and the rest)
// once a notch has drawn its first frame, so that nothing the collapsed notch
// does not show keeps it from the screen. The holiday's badge is held back
// until then too (FirstFrameHold).
class StartupSequence {
public:
    explicit StartupSequence(AppDelegate& delegate);
    ~StartupSequence();

    const std::vector<StartupStep>& steps() const { return m_steps; }
    // How many of `steps()` run before the windows' first frame.
    size_t stepsBeforeFirstFrame() const { return m_beforeFirstFrame; }
    bool isDue(const StartupStep& step) const;

    // Hands every due step to `perform` in order; tests record the steps
    // instead of running them.
    void run(const std::function<void(const StartupStep&)>& perform) const;
    // The launch itself: the steps after the windows wait for their first
    // frame for as long as this sequence lives.
    void run();

private:
    void afterFirstFrame() const;
    void runSteps(size_t from, size_t to) const;

    AppDelegate& m_delegate;
    std::vector<StartupStep> m_steps;
    size_t m_beforeFirstFrame = 0;
    std::unique_ptr<FirstFrame> m_firstFrame;
};
