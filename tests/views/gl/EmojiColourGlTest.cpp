#include "support/EmojiViews.h"

namespace {

TEST(EmojiColourOnOpenGl, ThePetsBadgesKeepTheirColours) {
    EmojiViews::expectPetBadgesInColour();
}

}  // namespace
