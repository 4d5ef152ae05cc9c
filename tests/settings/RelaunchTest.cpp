#include <gtest/gtest.h>

#include <QEventLoop>

#include "core/AppLifecycle.h"
#include "fakes/FakePlatform.h"

namespace {

// The language menu relaunches Brimlet: when no new instance can be started,
// this one must go on rather than leave the user without Brimlet.
TEST(Relaunch, ARelaunchThatCannotStartAnInstanceKeepsThisOneRunning) {
    FakePlatform platform;
    relaunchApplication("/nonexistent/brimlet");
    // A quit would be delivered before this exit, ending the loop with 0.
    QEventLoop loop;
    QMetaObject::invokeMethod(
        &loop, [&] { loop.exit(7); }, Qt::QueuedConnection);
    EXPECT_EQ(loop.exec(), 7);
}

}  // namespace
