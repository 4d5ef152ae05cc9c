/*
 * Leaves the whole check to ZodiacInk, which holds the expectations.
 */
#include "support/ZodiacInk.h"

namespace {

TEST(ZodiacInkOnOpenGl, TheSignIsDrawnInThePagesColours) {
    ZodiacInk::expectSignInThePagesColours();
}

}  // namespace
