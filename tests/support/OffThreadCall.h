#pragma once

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <future>

// Runs `f` on a thread of its own while this thread handles its events (a
// peer of the test answering here), and gives its result. This thread waits
// in an event loop, so each call of the peer is answered as soon as it comes,
// as a real application would: a read with a budget of its own does not run
// out of time while this thread sleeps between looks.
template <class F>
auto callOffThread(F f) {
    QEventLoop loop;
    auto result = std::async(std::launch::async, [&loop, f]() mutable {
        // Posted however `f` ends, so that the loop below never misses it.
        struct Wake {
            QEventLoop& loop;
            ~Wake() { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); }
        } wake{loop};
        return f();
    });
    bool late = false;
    QTimer::singleShot(std::chrono::seconds(20), &loop, [&] {
        late = true;
        loop.quit();
    });
    loop.exec();
    EXPECT_FALSE(late) << "the call did not end within 20 s";
    return result.get();
}
