#include "platform/AbruptExit.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

std::function<void()>& armed() {
    static std::function<void()> lastWrites;
    return lastWrites;
}

void runLastWrites() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) return;
    const std::function<void()> lastWrites = std::exchange(armed(), {});
    if (lastWrites) lastWrites();
}

}  // namespace

namespace AbruptExit {

void setLastWrites(std::function<void()> lastWrites) {
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(runLastWrites); });
    armed() = std::move(lastWrites);
}

}  // namespace AbruptExit
