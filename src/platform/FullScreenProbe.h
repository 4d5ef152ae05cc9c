#pragma once

#include <QtGlobal>
#include <memory>

// Asks whether the focused window of an application is in full-screen mode.
class FullScreenProbe {
public:
    enum class Answer {
        FullScreen,
        Windowed,
        NoAnswer,  // no focused window, or it could not be read
        Busy,      // the application did not answer in time
    };

    virtual ~FullScreenProbe() = default;
    static std::unique_ptr<FullScreenProbe> createDefault();

    // May block: called off the main thread, one call at a time.
    virtual Answer focusedWindowOf(qint64 pid) = 0;
};
