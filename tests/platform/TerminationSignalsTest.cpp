#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <csignal>

#include "platform/TerminationSignals.h"
#include "support/WaitFor.h"

namespace {

// What a signal did before Brimlet took it: counted here.
int earlierHandlerCalls = 0;
void earlierHandler(int) {
    ++earlierHandlerCalls;
}

struct EarlierHandler {
    explicit EarlierHandler(int number) : number(number) {
        earlierHandlerCalls = 0;
        struct sigaction action {};
        action.sa_handler = earlierHandler;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, &saved);
    }
    ~EarlierHandler() { sigaction(number, &saved, nullptr); }
    int number;
    struct sigaction saved {};
};

}  // namespace

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

// The first request reaches the main thread; after it the signal acts as it
// did before, and it does so again once the object is gone.
TEST_P(TerminationSignalsTest, FirstRequestReachesTheMainThreadThenTheEarlierActionHolds) {
    const int number = GetParam();
    EarlierHandler earlier(number);
    {
        TerminationSignals termination;
        QSignalSpy requested(&termination, &TerminationSignals::requested);
        std::raise(number);
        EXPECT_EQ(earlierHandlerCalls, 0);
        ASSERT_TRUE(waitFor([&] { return requested.count() == 1; }));
        EXPECT_EQ(requested.first().first().toInt(), number);

        std::raise(number);
        QCoreApplication::processEvents();
        EXPECT_EQ(earlierHandlerCalls, 1);
        EXPECT_EQ(requested.count(), 1);
    }
    std::raise(number);
    EXPECT_EQ(earlierHandlerCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& info) {
                             switch (info.param) {
                                 case SIGTERM:
                                     return std::string("Term");
                                 case SIGINT:
                                     return std::string("Interrupt");
                                 default:
                                     return std::string("HangUp");
                             }
                         });

// Only one object owns the signals; a second one stays out of the way and
// its end leaves the first one's handling in place.
TEST(TerminationSignalsOwnershipTest, SecondObjectLeavesTheFirstInCharge) {
    EarlierHandler earlier(SIGTERM);
    TerminationSignals first;
    QSignalSpy requested(&first, &TerminationSignals::requested);
    { TerminationSignals second; }
    std::raise(SIGTERM);
    ASSERT_TRUE(waitFor([&] { return requested.count() == 1; }));
    EXPECT_EQ(earlierHandlerCalls, 0);
}
