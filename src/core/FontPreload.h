#pragma once

#include <thread>

// Reads the system's list of fonts and resolves the emoji face on a thread
// of its own while the application starts. The first text a window lays out
// would otherwise do both on the main thread, before that window's first
// frame (on a holiday the collapsed notch's badge is such a text), and the
// list alone takes tens of milliseconds. Qt's font database is shared by
// every thread and guarded, so the main thread finds it filled (or waits
// for what is left). The thread is joined when this object goes.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

private:
    std::thread m_thread;
};
