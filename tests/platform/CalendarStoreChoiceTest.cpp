#include <gtest/gtest.h>

#include "platform/linux/CalendarStoreChoice.h"

namespace {

struct Case {
    bool onBus;
    bool activatable;
    bool glibLoop;
    CalendarStoreKind expected;
};

class CalendarStoreChoiceTest : public testing::TestWithParam<Case> {};

TEST_P(CalendarStoreChoiceTest, TheServerOnlyWhenTheBusHasItAndGlibAnswers) {
    const Case& c = GetParam();
    EXPECT_EQ(chooseCalendarStore(c.onBus, c.activatable, c.glibLoop), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalendarStoreChoiceTest,
                         testing::Values(Case{true, false, true, CalendarStoreKind::CalendarServer},
                                         Case{false, true, true, CalendarStoreKind::CalendarServer},
                                         Case{false, false, true, CalendarStoreKind::IcsFolder},
                                         // Its answers would never be read without GLib's loop.
                                         Case{true, true, false, CalendarStoreKind::IcsFolder}));

}  // namespace
