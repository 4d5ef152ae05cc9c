#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <future>

// Runs `f` on a thread of its own while this thread handles its events (a
// peer of the test answering here), and gives its result.
template <class F>
auto callOffThread(F f) {
    auto result = std::async(std::launch::async, f);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        20000));
    return result.get();
}
