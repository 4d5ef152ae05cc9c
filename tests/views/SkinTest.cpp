/*
 * Checks how the highlight colours are resolved from two sources: the skin, stored by name in the
 * user defaults, and an optional current app theme that takes precedence over it. Each test starts
 * with its own fake platform, so no skin is stored until the test stores one. The later tests
 * cover the theme's part: accents, the brush drawn with them, the key fill's chain of fallbacks
 * and the looks of pressed social buttons.
 */
#include <gtest/gtest.h>

#include "core/Accent.h"
#include "core/AppTheme.h"
#include "core/Skin.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"

namespace {

// QColor keeps more than 8 bits per channel and compares what it keeps, so expected colours are
// built from the same fractions rather than from rounded bytes.
QColor rgbF(double r, double g, double b) {
    return QColor::fromRgbF(r, g, b);
}

TEST(SkinTest, AnythingButAnExactStoredNameIsMint) {
    // The invalid variant stands for nothing stored. The others miss a valid name by case, by a
    // trailing space, by being unknown and by not being text.
    for (const QVariant& stored :
         {QVariant(), QVariant("Ocean"), QVariant("ocean "), QVariant("teal"), QVariant(true)}) {
        FakePlatform platform;
        if (stored.isValid()) platform.defaults.setValue("skin", stored);
        EXPECT_EQ(Skin::fromRawValue(platform.defaults.stringValue("skin")), std::nullopt);
    }
    // Parsing gives no skin for a bad name; the fallback to Mint happens in current(), and the
    // accent follows it.
    FakePlatform platform;
    platform.defaults.setValue("skin", "Ocean");
    EXPECT_EQ(Skin::current(), Skin::Kind::Mint);
    EXPECT_EQ(Accent::accentColor(), rgbF(0.26, 0.88, 0.60));
}

TEST(SkinTest, TheStoredSkinIsInForceWhoeverStoredItAndSetCurrentStoresIt) {
    FakePlatform platform;
    platform.defaults.setValue("skin", "sunset");
    EXPECT_EQ(Skin::current(), Skin::Kind::Sunset);
    // Written straight to the defaults, so this passes only if current() reads the stored value
    // again instead of remembering the last skin it was given.
    platform.defaults.setValue("skin", "gold");  // not through the picker
    EXPECT_EQ(Skin::current(), Skin::Kind::Gold);
    // An unknown name falls back to Mint, not to the gold that was in force just before.
    platform.defaults.setValue("skin", "nie-ma");
    EXPECT_EQ(Skin::current(), Skin::Kind::Mint);
    Skin::setCurrent(Skin::Kind::Ocean);
    EXPECT_EQ(Skin::current(), Skin::Kind::Ocean);
    EXPECT_EQ(platform.defaults.stringValue("skin"), "ocean");
}

TEST(SkinTest, PalettesAndRawNames) {
    QStringList names;
    // Joining the names in order pins the sequence of the skins as well as their spelling.
    for (Skin::Kind skin : Skin::allCases()) names << Skin::rawValue(skin);
    EXPECT_EQ(names, QString("mint ocean sunset lavender gold graphite").split(' '));
    EXPECT_EQ(Skin::panelColor(Skin::Kind::Mint), QColor(Qt::black));
    EXPECT_EQ(Skin::secondColor(Skin::Kind::Lavender), rgbF(1.0, 0.62, 0.86));
    EXPECT_EQ(Skin::panelColor(Skin::Kind::Graphite), rgbF(0.10, 0.11, 0.12));
}

// Leaves keyFill unset, which the key fill test needs in order to reach the button fallback. Each
// call builds an equal theme, so a fresh one can serve as the expected value.
AppTheme theme(AppTheme::Look look = AppTheme::Look::Standard) {
    AppTheme t;
    t.id = "fcp";
    t.accent = QColor::fromRgbF(1.0, 214 / 255.0, 10 / 255.0);
    t.button = QColor(100, 150, 200);
    t.look = look;
    return t;
}

TEST(AccentRuleTest, ACurrentThemeReplacesBothSkinHighlights) {
    FakePlatform platform;
    Skin::setCurrent(Skin::Kind::Gold);
    AppTheme::setCurrent(theme());
    EXPECT_EQ(Accent::accentColor(), theme().accent);
    EXPECT_EQ(Accent::secondColor(), theme().accent);
    // Clearing the theme brings back Gold rather than Mint: a theme covers the stored skin without
    // changing it.
    AppTheme::setCurrent(std::nullopt);
    EXPECT_EQ(Accent::accentColor(), rgbF(1.0, 0.80, 0.36));
    EXPECT_EQ(Accent::secondColor(), rgbF(1.0, 0.60, 0.30));
}

TEST(AccentRuleTest, AccentStyleIsTheGradientOnlyForTheInstagramLook) {
    FakePlatform platform;
    EXPECT_EQ(Accent::accentStyle().color(), Skin::accentColor(Skin::Kind::Mint));
    AppTheme::setCurrent(theme(AppTheme::Look::Facebook));
    EXPECT_EQ(Accent::accentStyle().style(), Qt::SolidPattern);
    EXPECT_EQ(Accent::accentStyle().color(), theme().accent);
    AppTheme::setCurrent(theme(AppTheme::Look::Instagram));
    const QGradient* gradient = Accent::accentStyle().gradient();
    ASSERT_NE(gradient, nullptr);
    ASSERT_EQ(gradient->stops().size(), 5);
    EXPECT_EQ(gradient->stops().first().second, QColor(254, 218, 117));
    EXPECT_EQ(gradient->stops().last().second, QColor(79, 91, 213));
}

TEST(AccentRuleTest, KeyFillFallsBackToTheButtonThenToFaintWhite) {
    FakePlatform platform;
    // With no theme at all, the last fallback applies: white at a tenth of full opacity.
    EXPECT_EQ(Accent::keyFillColor(), QColor::fromRgbF(1, 1, 1, 0.1));
    AppTheme t = theme();
    AppTheme::setCurrent(t);
    // rgb() leaves alpha out, so the button's channels are compared alone. Alpha is checked on the
    // next line with a tolerance, since 0.36 is rounded when the colour stores it.
    EXPECT_EQ(Accent::keyFillColor().rgb(), t.button.rgb());
    EXPECT_NEAR(Accent::keyFillColor().alphaF(), 0.36, 0.005);
    // A key fill of the theme's own wins over the button and is used as it is, without the 0.36
    // opacity.
    t.keyFill = QColor(Qt::red);
    AppTheme::setCurrent(t);
    EXPECT_EQ(Accent::keyFillColor(), QColor(Qt::red));
}

TEST(AppThemeTest, PressedSocialLooks) {
    struct Case {
        const char* id;
        const char* symbol;
        QColor color;
    };
    // "given" is the symbol the caller passes in. It comes back unchanged where pressing alters
    // only the colour, as for x.repost, while the two likes with a symbol listed here replace it
    // with a filled one.
    for (const Case& c : {Case{"fb.like", "hand.thumbsup.fill", QColor(8, 102, 255)},
                          Case{"x.like", "heart.fill", QColor(249, 24, 128)},
                          Case{"x.repost", "given", QColor(0, 186, 124)},
                          Case{"x.reply", "given", QColor(29, 155, 240)},
                          Case{"x.bookmark", "given", QColor(29, 155, 240)},
                          Case{"yt.like", "given", QColor(Qt::white)}}) {
        const auto look = AppTheme::pressedSocialLook(c.id, "given");
        EXPECT_EQ(look.symbol, c.symbol) << c.id;
        EXPECT_EQ(look.color, c.color) << c.id;
    }
}

}  // namespace
