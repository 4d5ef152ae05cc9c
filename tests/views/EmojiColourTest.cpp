#include "support/EmojiViews.h"

namespace {

TEST(EmojiColour, ThePetsBadgesKeepTheirColoursOnTheSoftwareRenderer) {
    EmojiViews::expectPetBadgesInColour();
}

}  // namespace
