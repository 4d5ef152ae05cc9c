/*
 * Hands its three emoji colour checks to EmojiViews, which holds the expectations, so the tests
 * need no set-up here.
 */
#include "support/EmojiViews.h"

namespace {

TEST(EmojiColourOnOpenGl, ThePetsBadgesKeepTheirColours) {
    EmojiViews::expectPetBadgesInColour();
}

TEST(EmojiColourOnOpenGl, HolidayEmojiKeepTheirColours) {
    EmojiViews::expectHolidayEmojiInColour();
}

TEST(EmojiColourOnOpenGl, TheHeadersHolidayKeepsItsColours) {
    EmojiViews::expectHeaderHolidayInColour();
}

}  // namespace
