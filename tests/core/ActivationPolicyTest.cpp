/*
 * Checks the counted switch between the regular and the accessory policy on the fake clock, so the
 * grace of 0.3 s is stepped through without waiting.
 */
#include <gtest/gtest.h>

#include "core/ActivationPolicy.h"
#include "fakes/FakePlatform.h"

namespace {

class ActivationPolicyTest : public ::testing::Test {
protected:
    // Declared before the policy, so the fake is built before shared() is called.
    FakePlatform platform;
    ActivationPolicy& policy = ActivationPolicy::shared();
};

TEST_F(ActivationPolicyTest, LastWindowClosedReturnsToAccessoryAfterTheGrace) {
    policy.acquireRegularActivation();
    policy.acquireRegularActivation();
    EXPECT_TRUE(policy.isRegular());
    policy.releaseRegularActivation();
    platform.clock.advance(1.0);
    EXPECT_TRUE(policy.isRegular());
    policy.releaseRegularActivation();
    // 0.29 + 0.01 makes 0.3 s since the last release; the full second before it changes nothing,
    // as one holder was left.
    platform.clock.advance(0.29);
    EXPECT_TRUE(policy.isRegular());
    platform.clock.advance(0.01);
    EXPECT_FALSE(policy.isRegular());
}

TEST_F(ActivationPolicyTest, AnotherWindowWithinTheGraceKeepsTheRegularPolicy) {
    policy.acquireRegularActivation();
    policy.releaseRegularActivation();
    platform.clock.advance(0.2);
    policy.acquireRegularActivation();
    // Now 0.4 s after the release, so a return still pending from it would show here.
    platform.clock.advance(0.2);
    EXPECT_TRUE(policy.isRegular());
    EXPECT_EQ(policy.count(), 1);
}

TEST_F(ActivationPolicyTest, AnExtraReleaseLeavesTheCountAtZero) {
    policy.releaseRegularActivation();
    EXPECT_EQ(policy.count(), 0);
    policy.acquireRegularActivation();
    EXPECT_EQ(policy.count(), 1);
}

}  // namespace
