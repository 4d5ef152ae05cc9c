#pragma once

#include <QtGlobal>

class QObject;
struct RunningApplication;

// Whether a companion's application shows a window to work in, and the
// processes that lately failed to answer a window query in time: for 60 s
// nobody asks them again. Shared by every thread that queries windows.
class AppWindowProbe {
public:
    // True when the application shows at least one standard window, or when
    // that cannot be told: only an application that lists no windows, or
    // only dialogs and palettes, has none.
    static bool hasStandardWindow(const RunningApplication& app);

    static constexpr double kBusyFor = 60.0;

    // The process did not answer: it counts as busy for the next kBusyFor s.
    static void markBusy(qint64 pid);
    static bool isBusyCached(qint64 pid);

    // The bridges' backstop for what the window manager changes without
    // announcing it: while the application of any bridge runs, the workspace
    // looks at the active window again every 0.75 s. With none running,
    // nothing polls.
    static void pollWhileRunning(const QObject* bridge, bool running);
    static bool isPolling();
};
