/*
 * Runs three colour checks from EmojiViews, one per test: the pets' badges, the holiday emoji and
 * the header's holiday.
 */
#include "support/EmojiViews.h"

namespace {

TEST(EmojiColour, ThePetsBadgesKeepTheirColoursOnTheSoftwareRenderer) {
    EmojiViews::expectPetBadgesInColour();
}

TEST(EmojiColour, HolidayEmojiKeepTheirColoursOnTheSoftwareRenderer) {
    EmojiViews::expectHolidayEmojiInColour();
}

TEST(EmojiColour, TheHeadersHolidayKeepsItsColoursOnTheSoftwareRenderer) {
    EmojiViews::expectHeaderHolidayInColour();
}

}  // namespace
