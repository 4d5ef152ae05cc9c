#include <gtest/gtest.h>

#include <QTest>

#include "fakes/FakePlatform.h"
#include "views/OpenViewsWarmUp.h"

namespace {

// The views the first opening makes are compiled ahead, without errors, and
// only once.
TEST(OpenViewsWarmUpTest, CompilesTheOpenPanelsViewsOnce) {
    FakePlatform platform;
    OpenViewsWarmUp::start();
    const auto components = OpenViewsWarmUp::components();
    ASSERT_EQ(components.size(), 2);
    for (const auto& component : components) {
        ASSERT_TRUE(component);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !component->isLoading(); }, 10000));
        EXPECT_TRUE(component->isReady()) << component->errorString().toStdString();
    }
    OpenViewsWarmUp::start();
    EXPECT_EQ(OpenViewsWarmUp::components(), components);
}

}  // namespace
