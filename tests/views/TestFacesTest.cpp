#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "support/TestFonts.h"

namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;

// The family fontconfig picks under `config` for a request of `family`
// ("" for none), as Qt asks for it.
QString matched(FcConfig* config, const char* family) {
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    FcPatternDestroy);
    if (*family)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> font(
        FcFontMatch(config, pattern.get(), &result), FcPatternDestroy);
    FcChar8* name = nullptr;
    if (!font || FcPatternGetString(font.get(), FC_FAMILY, 0, &name) != FcResultMatch) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

// Each text face's configuration makes it the face of a text that names
// none and of sans-serif, keeps the other generic families the same, and
// holds none of the other text faces a machine may have.
TEST(TestFaces, EachConfigurationDrawsTheDefaultTextInItsFace) {
    for (const QString& face : TestFonts::textFaces()) {
        SCOPED_TRACE(face.toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(TestFonts::write(face, folder.path()), "");
        Config config(FcConfigCreate(), FcConfigDestroy);
        ASSERT_TRUE(FcConfigParseAndLoad(
            config.get(),
            reinterpret_cast<const FcChar8*>(
                QFile::encodeName(TestFonts::configurationIn(folder.path())).constData()),
            FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(config.get()));
        EXPECT_EQ(matched(config.get(), ""), face);
        EXPECT_EQ(matched(config.get(), "sans-serif"), face);
        EXPECT_EQ(matched(config.get(), "Noto Sans CJK JP"), face) << "a face it does not hold";
        EXPECT_EQ(matched(config.get(), "serif"), "DejaVu Serif");
        EXPECT_EQ(matched(config.get(), "monospace"), "DejaVu Sans Mono");
        EXPECT_EQ(matched(config.get(), "emoji"), "Noto Color Emoji");
        EXPECT_EQ(matched(config.get(), "Material Icons"), "Material Icons");
        for (const QString& other : TestFonts::textFaces()) {
            if (other == face || other == "DejaVu Sans") continue;
            EXPECT_NE(matched(config.get(), other.toUtf8().constData()), other);
        }
    }
    EXPECT_NE(TestFonts::write("Comic Sans MS", QDir::tempPath()), "");
}

// The running tests draw with theirs.
TEST(TestFaces, TheTestsDrawWithTheChosenFace) {
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), TestFonts::chosenTextFace());
    EXPECT_EQ(QFontInfo(QFont("sans-serif")).family(), TestFonts::chosenTextFace());
    const QStringList families = QFontDatabase::families();
    EXPECT_FALSE(families.contains("Noto Sans CJK JP"));
    EXPECT_FALSE(families.contains("Hack"));
}

}  // namespace
