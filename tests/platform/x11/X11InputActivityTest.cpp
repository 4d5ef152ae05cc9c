/*
 * Types keys and checks that the time since the last key press is known only for keys typed after
 * retainKeys().
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/InputActivity.h"
#include "support/XdoTool.h"

namespace {

TEST(X11InputActivityTest, KeyPressesAreSeenOnlyWhileWatched) {
    auto activity = InputActivity::createDefault();
    typeKeys({"a"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(activity->secondsSinceKeyDown());

    activity->retainKeys();
    typeKeys({"b"});
    // The wait runs the event loop until the press has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activity->secondsSinceKeyDown().has_value(); }, 5000));
    EXPECT_LT(*activity->secondsSinceKeyDown(), 5);
    const auto idle = activity->secondsSinceInput();
    ASSERT_TRUE(idle);
    EXPECT_LT(*idle, 5);
    activity->releaseKeys();
}

}  // namespace
