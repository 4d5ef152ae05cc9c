#include "support/EmojiViews.h"

namespace {

TEST(EmojiColourOnOpenGl, ThePetsBadgesKeepTheirColours) {
    EmojiViews::expectPetBadgesInColour();
}

TEST(EmojiColourOnOpenGl, HolidayEmojiKeepTheirColours) {
    EmojiViews::expectHolidayEmojiInColour();
}

}  // namespace
