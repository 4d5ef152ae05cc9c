#include <gtest/gtest.h>

#include "core/PolishNoun.h"

namespace {

struct CountCase {
    qint64 count;
    const char* shown;
};

class PolishNounTest : public testing::TestWithParam<CountCase> {};

TEST_P(PolishNounTest, TakesTheFormTheCountAsksFor) {
    EXPECT_EQ(polish::words.counted(GetParam().count), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Counts, PolishNounTest,
                         testing::Values(CountCase{0, "0 słów"}, CountCase{1, "1 słowo"},
                                         CountCase{2, "2 słowa"}, CountCase{4, "4 słowa"},
                                         CountCase{5, "5 słów"}, CountCase{11, "11 słów"},
                                         CountCase{12, "12 słów"}, CountCase{14, "14 słów"},
                                         CountCase{21, "21 słów"}, CountCase{22, "22 słowa"},
                                         CountCase{24, "24 słowa"}, CountCase{101, "101 słów"},
                                         CountCase{112, "112 słów"}, CountCase{1002, "1002 słowa"},
                                         CountCase{123456, "123456 słów"},
                                         CountCase{-2, "-2 słowa"}));

}  // namespace
