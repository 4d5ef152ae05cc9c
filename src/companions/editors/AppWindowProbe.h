#pragma once

#include <QtGlobal>

// Processes that lately failed to answer a window query in time: for 60 s
// nobody asks them again. Shared by every thread that queries windows.
class AppWindowProbe {
public:
    // The process did not answer: it counts as busy for the next 60 s.
    static void markBusy(qint64 pid);
    static bool isBusyCached(qint64 pid);
};
