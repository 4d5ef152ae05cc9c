/*
 * Checks that a count is written with the Polish noun form it calls for, on two nouns at once, so
 * that both are held to the same choice of form.
 */
#include <gtest/gtest.h>

#include "core/PolishNoun.h"

namespace {

struct CountCase {
    qint64 count;
    const char* words;
    const char* tabs;
};

class PolishNounTest : public testing::TestWithParam<CountCase> {};

TEST_P(PolishNounTest, TakesTheFormTheCountAsksFor) {
    EXPECT_EQ(polish::words.counted(GetParam().count), QString::fromUtf8(GetParam().words));
    EXPECT_EQ(polish::tabs.counted(GetParam().count), QString::fromUtf8(GetParam().tabs));
}

// 1 alone takes the singular: 21 and 101 do not. A last digit of 2 to 4 takes the second form (22,
// 1002) unless the last two digits are 12 to 14, hence 112 to 114 beside 12 to 14. The rest, 0
// included, take the third. A negative count goes by its magnitude and keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Counts, PolishNounTest,
    testing::Values(CountCase{0, "0 słów", "0 kart"}, CountCase{1, "1 słowo", "1 karta"},
                    CountCase{2, "2 słowa", "2 karty"}, CountCase{3, "3 słowa", "3 karty"},
                    CountCase{4, "4 słowa", "4 karty"}, CountCase{5, "5 słów", "5 kart"},
                    CountCase{11, "11 słów", "11 kart"}, CountCase{12, "12 słów", "12 kart"},
                    CountCase{13, "13 słów", "13 kart"}, CountCase{14, "14 słów", "14 kart"},
                    CountCase{21, "21 słów", "21 kart"}, CountCase{22, "22 słowa", "22 karty"},
                    CountCase{23, "23 słowa", "23 karty"}, CountCase{24, "24 słowa", "24 karty"},
                    CountCase{25, "25 słów", "25 kart"}, CountCase{101, "101 słów", "101 kart"},
                    CountCase{112, "112 słów", "112 kart"}, CountCase{113, "113 słów", "113 kart"},
                    CountCase{114, "114 słów", "114 kart"},
                    CountCase{1002, "1002 słowa", "1002 karty"},
                    CountCase{123456, "123456 słów", "123456 kart"},
                    CountCase{-2, "-2 słowa", "-2 karty"}));

}  // namespace
