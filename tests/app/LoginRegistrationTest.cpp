#include <gtest/gtest.h>

#include "app/AppLifecycle.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"

namespace {

using Status = ManagedService::Status;

struct RegistrationCase {
    const char* name;
    Status login;
    Status agent;
    QVariant optOut;  // invalid: absent
    int loginRegistrations;
    int agentRegistrations;
};

void PrintTo(const RegistrationCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginRegistrationTest : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(LoginRegistrationTest, RegistersAtLaunchOnlyWhatIsNotEnabled) {
    const RegistrationCase& c = GetParam();
    FakePlatform platform;
    platform.loginItem.currentStatus = c.login;
    platform.keepAliveAgent.currentStatus = c.agent;
    if (c.optOut.isValid()) platform.defaults.setValue("alwaysOn.loginOptOut", c.optOut);

    registerLoginItemAndKeepAlive();

    EXPECT_EQ(platform.loginItem.registrations, c.loginRegistrations);
    EXPECT_EQ(platform.keepAliveAgent.registrations, c.agentRegistrations);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, LoginRegistrationTest,
    ::testing::Values(
        RegistrationCase{"FirstLaunch", Status::NotRegistered, Status::NotRegistered, {}, 1, 1},
        RegistrationCase{"AlreadyEnabled", Status::Enabled, Status::Enabled, {}, 0, 0},
        RegistrationCase{"AwaitingApproval", Status::RequiresApproval, Status::Enabled, {}, 1, 0},
        RegistrationCase{"NotFound", Status::NotFound, Status::NotFound, {}, 1, 1},
        RegistrationCase{"OptedOut", Status::NotRegistered, Status::NotRegistered, true, 0, 1},
        RegistrationCase{"OptOutOff", Status::NotRegistered, Status::Enabled, false, 1, 0},
        // A stored text is not a Boolean true.
        RegistrationCase{"OptOutAsText", Status::NotRegistered, Status::Enabled, "yes", 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginRegistration, FailuresAreDroppedAndTheAgentStillRegisters) {
    FakePlatform platform;
    platform.loginItem.failure = "odmowa";
    registerLoginItemAndKeepAlive();
    EXPECT_EQ(platform.keepAliveAgent.currentStatus, Status::Enabled);
}

}  // namespace
