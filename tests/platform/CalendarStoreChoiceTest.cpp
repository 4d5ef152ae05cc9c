#include <gtest/gtest.h>

#include "platform/linux/CalendarStoreChoice.h"

namespace {

struct Case {
    bool onBus;
    bool glibLoop;
    CalendarStoreKind expected;
};

class CalendarStoreChoiceTest : public testing::TestWithParam<Case> {};

TEST_P(CalendarStoreChoiceTest, TheServerWhenTheBusHasItAndGlibAnswersElseTheFolder) {
    const Case& c = GetParam();
    EXPECT_EQ(chooseCalendarStore(c.onBus, c.glibLoop), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalendarStoreChoiceTest,
                         testing::Values(Case{true, true, CalendarStoreKind::CalendarServer},
                                         // Not started yet: the desktop may still start it.
                                         Case{false, true, CalendarStoreKind::IcsFolderUntilServer},
                                         // Its answers would never be read without GLib's loop.
                                         Case{true, false, CalendarStoreKind::IcsFolder}));

}  // namespace
