/*
 * Checks that a font face is found by its exact PostScript name and by nothing else.
 */
#include <gtest/gtest.h>

#include "platform/linux/FontconfigFontManager.h"
#include "support/QtPrinters.h"

namespace {

TEST(FontconfigFontManager, FindsInstalledFacesByPostScriptNameOnly) {
    const FontconfigFontManager fonts;
    const std::optional<FontManager::Face> bold = fonts.face("DejaVuSans-Bold");
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->family, "DejaVu Sans");
    EXPECT_EQ(bold->styleName, "Bold");
    // This is the family of the face found above, not a PostScript name. Fontconfig's own matching
    // would offer a substitute, so a miss must be reported as one.
    EXPECT_FALSE(fonts.face("DejaVu Sans"));
    EXPECT_FALSE(fonts.face("Rockwell-Bold-Not-Installed"));
    EXPECT_FALSE(fonts.face(""));
}

}  // namespace
