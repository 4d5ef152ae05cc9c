#include "platform/AbruptExit.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace {

// How long an exit begun on another thread waits for the main thread.
constexpr int kHandOverMs = 3000;

std::function<void()>& armed() {
    static std::function<void()> lastWrites;
    return lastWrites;
}

void runLastWrites() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    const std::function<void()> lastWrites = std::exchange(armed(), {});
    if (!lastWrites) return;
    if (QThread::currentThread() == app->thread()) {
        lastWrites();
        return;
    }
    // Xlib ends the process on whichever thread met the lost connection
    // (the scene graph's, a worker's): the main thread, still running its
    // event loop, writes, and this one waits a moment for it.
    const auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        app,
        [lastWrites, done] {
            lastWrites();
            done->release();
        },
        Qt::QueuedConnection);
    done->tryAcquire(1, kHandOverMs);
}

}  // namespace

namespace AbruptExit {

void setLastWrites(std::function<void()> lastWrites) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(runLastWrites); });
    armed() = std::move(lastWrites);
}

}  // namespace AbruptExit
