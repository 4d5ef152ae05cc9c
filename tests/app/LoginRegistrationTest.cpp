/*
 * Checks what a launch does with the login item and the keep-alive agent: which of them it
 * registers, when it asks the agent to take over the process, and which way a relaunch goes. The
 * tests set states on the fakes, call the launch or relaunch function and read the counters and
 * recorded requests. The two services are decided separately: the opt-out affects the login item
 * alone, and a failure there does not hold back the agent.
 */
#include <gtest/gtest.h>

#include "core/AppLifecycle.h"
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
    // The key is written only for a valid value, so that the absent setting of a first launch is
    // tested apart from a stored false.
    if (c.optOut.isValid()) platform.defaults.setValue("alwaysOn.loginOptOut", c.optOut);

    registerLoginItemAndKeepAlive();

    EXPECT_EQ(platform.loginItem.registrations, c.loginRegistrations);
    EXPECT_EQ(platform.keepAliveAgent.registrations, c.agentRegistrations);
}

// Any status other than Enabled leads to a registration, RequiresApproval included, which gives 1
// for the login item and 0 for the enabled agent. Opting out with neither registered gives 0 and
// 1. For the text "yes", QVariant::toBool() would return true, so the stored type has to be
// checked as well.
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
    // Makes the login item refuse, which must not stop the agent's registration in the same call.
    platform.loginItem.failure = "odmowa";
    registerLoginItemAndKeepAlive();
    EXPECT_EQ(platform.keepAliveAgent.currentStatus, Status::Enabled);
}

// One supervisor: a process the registered agent does not run asks the agent
// to start one; a refused request leaves it running on its own.
TEST(LoginRegistration, AProcessTheAgentDoesNotRunHandsItselfOver) {
    // A hand-over needs two things: the agent does not already run this process, and it is enabled
    // once registration has been tried. In the second case the same call registers the agent and
    // then asks it, with no second launch between.
    struct Case {
        const char* name;
        bool runByAgent;
        Status agent;
        std::optional<QString> registrationFailure;
        bool handsOver;
    } const cases[] = {
        {"started by hand, agent enabled", false, Status::Enabled, {}, true},
        {"first launch: agent just registered", false, Status::NotRegistered, {}, true},
        {"agent could not be registered", false, Status::NotRegistered, "odmowa", false},
        {"run by the agent", true, Status::Enabled, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new platform for each case, so that requests from the one before are not counted.
        FakePlatform platform;
        platform.keepAliveAgent.runsUs = c.runByAgent;
        platform.keepAliveAgent.currentStatus = c.agent;
        platform.keepAliveAgent.failure = c.registrationFailure;
        registerLoginItemAndKeepAlive();
        // Has to be an ASSERT, because the next lines read the first request.
        ASSERT_EQ(platform.keepAliveAgent.requests.size(), c.handsOver ? 1u : 0u);
        if (c.handsOver) {
            EXPECT_EQ(platform.keepAliveAgent.requests[0].kind, "start");
            platform.keepAliveAgent.answer("no user service manager");  // goes on alone
        }
    }
}

TEST(LoginRegistration, ARelaunchGoesThroughTheAgentThatRunsTheProcess) {
    struct Case {
        bool runByAgent;
        bool stuck;
        RelaunchRoute route;
    } const cases[] = {
        {false, false, RelaunchRoute::startInstance},
        {false, true, RelaunchRoute::startInstance},
        {true, false, RelaunchRoute::restartAgent},
        {true, true, RelaunchRoute::failForAgent},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relaunchRoute(c.runByAgent, c.stuck), c.route) << c.runByAgent << c.stuck;

    FakePlatform platform;
    platform.keepAliveAgent.runsUs = true;
    // Takes the route for a process that is not stuck, so exactly one restart request must reach
    // the agent.
    relaunchApplication();
    ASSERT_EQ(platform.keepAliveAgent.requests.size(), 1u);
    EXPECT_EQ(platform.keepAliveAgent.requests[0].kind, "restart");
}

}  // namespace
