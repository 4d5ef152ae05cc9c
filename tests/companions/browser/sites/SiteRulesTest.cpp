/*
 * Checks the rules that turn a page's title, host, meta tags and icon into a site name and a
 * colour. Most rules are run over a table of inputs or a short piece of HTML, and std::nullopt
 * stands for a rule that found nothing. The icon tests paint small images pixel by pixel and ask
 * dominantIconColor for the result. Input goes in as arguments and no fixture is shared, so the
 * tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "companions/browser/SiteColors.h"
#include "companions/browser/sites/ColorText.h"
#include "companions/browser/sites/IconColor.h"
#include "companions/browser/sites/SiteHtml.h"
#include "support/QtPrinters.h"

namespace {

// Returns an optional so that a result can be compared directly, whether it holds a colour or not.
// fromRgbF takes fractions, hence the division: 51 becomes 0.2.
std::optional<QColor> rgb(int r, int g, int b) {
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0));
}

TEST(SiteRulesTest, ColorTextReadsRgbFunctionsAndHexOnly) {
    struct Case {
        const char* text;
        std::optional<QColor> color;
    };
    // Hex digits are counted before they are used: three are doubled, six to eight give their
    // first six, four or five are refused. In the rgb() forms, pieces that are no number go before
    // the channels are dealt out, so in "1.2.3, 10, 20, 30" the 10 moves up to red.
    const Case cases[] = {
        {"#336699", rgb(0x33, 0x66, 0x99)},
        {"  #ABC\t", rgb(0xaa, 0xbb, 0xcc)},   // doubled digits, trimmed, any case
        {"#33669980", rgb(0x33, 0x66, 0x99)},  // the alpha is ignored
        {"#3366998", rgb(0x33, 0x66, 0x99)},   // so is a seventh digit
        {"#3366", std::nullopt},               // four digits
        {"#33669", std::nullopt},              // five digits
        {"#33669g", std::nullopt},             // not a number
        {"#+33669", std::nullopt},             // a sign is no digit
        {"#", std::nullopt},
        {"rgb(10, 20, 30)", rgb(10, 20, 30)},
        {"RGBA(10 20 30 / 0.5)", rgb(10, 20, 30)},    // the alpha is ignored
        {"rgb(10%, 20%, 30%)", rgb(10, 20, 30)},      // percentages as plain numbers
        {"rgb(1.2.3, 10, 20, 30)", rgb(10, 20, 30)},  // a piece that is no number drops out
        {"rgb(300, 0, 0)", rgb(255, 0, 0)},           // kept inside the colour space
        {"rgb(10, 20)", std::nullopt},
        {"transparent", std::nullopt},
        {"hsl(120, 50%, 50%)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseColorText(c.text), c.color) << c.text;
}

TEST(SiteRulesTest, ThemeColorsMustBeLivelyEnough) {
    EXPECT_TRUE(isUsableThemeColor(QColor(200, 30, 30)));
    // White and the mid grey below have three equal channels, so their saturation is 0 however
    // bright they are.
    EXPECT_FALSE(isUsableThemeColor(Qt::white));
    EXPECT_FALSE(isUsableThemeColor(QColor(128, 128, 128)));
    // Its saturation is high, (40 - 5) / 40 = 0.875, so only the brightness of 40 out of 255 can
    // rule it out.
    EXPECT_FALSE(isUsableThemeColor(QColor(40, 5, 5)));  // too dark
}

TEST(SiteRulesTest, TitleRule) {
    struct Case {
        const char* title;
        const char* host;
        std::optional<QString> name;
    };
    // Parts that contain the host's own label compete and the shortest wins: in "Start | Example
    // Shop | Home" only the middle one has "example". Case is ignored in the match, but the result
    // keeps the title's spelling. A host without a dot gives no name even when the title equals
    // it.
    const Case cases[] = {
        {"Breaking news - Example", "www.example.com", "Example"},
        {"Start | Example Shop | Home", "example.com", "Example Shop"},
        {"Example: the longest part first · Example", "example.com", "Example"},
        // The first of equally short parts.
        {"Example A – Example B", "example.com", "Example A"},
        // Host name written out with a space: the stretch as the title writes it.
        {"Welcome to Hacker NEWS today", "hacker.news", "Hacker NEWS"},
        {"Nothing about the host", "example.com", std::nullopt},
        {"Example of a name far too long — x", "example.com", std::nullopt},
        {"Some Example Site With Words", "example.com", std::nullopt},  // four words
        {"", "example.com", std::nullopt},
        {"Localhost", "localhost", std::nullopt},
        // On shared hosting the first part, whatever it says.
        {"My Notes - Home", "someone.github.io", "My Notes"},
        {"A Blog With Many Words - Home", "someone.github.io", std::nullopt},
        {" - Home", "someone.github.io", "Home"},  // empty parts drop out
    };
    for (const Case& c : cases)
        EXPECT_EQ(SiteColors::nameFromTitle(c.title, c.host), c.name) << c.title;
}

TEST(SiteRulesTest, HostRule) {
    struct Case {
        const char* host;
        const char* name;
    };
    // The name comes from the label in front of the public suffix, which may have two parts:
    // "shop.co.uk" loses "co.uk", and "github.io" counts as a suffix too, so the user's label is
    // left. The three-letter labels come out in capitals, longer ones with a raised first letter,
    // also outside ASCII. Addresses and "localhost" stay as they are.
    const Case cases[] = {
        {"example.com", "Example"},
        {"www.example.com", "Example"},
        {"m.example.com", "Example"},
        {"news.example.com", "Example"},
        {"shop.co.uk", "Shop"},
        {"firma.com.pl", "Firma"},
        {"bbc.co.uk", "BBC"},
        {"ing.pl", "ING"},
        {"someone.github.io", "Someone"},
        {"localhost", "localhost"},
        {"127.0.0.1", "127.0.0.1"},
        {"192.168.1.20", "192.168.1.20"},
        {"a..example.com", "Example"},
        {"żółw.pl", "Żółw"},
    };
    for (const Case& c : cases) EXPECT_EQ(SiteColors::nameFromHost(c.host), c.name) << c.host;
}

TEST(SiteRulesTest, SiteNameFromMetaTakesTheKeysInOrder) {
    const QString page = R"(
        <meta name="apple-mobile-web-app-title" content="Apple Name">
        <meta name="application-name" content="   ">
        <meta property="og:site_name" content="A name of twenty-three!">
        <META PROPERTY="OG:SITE_NAME" CONTENT=' Tom &amp; Jerry '>
    )";
    // The Apple tag stands first in the page and still loses, so the order of keys decides, not
    // that of tags. The blank name and the 23-character one are passed over, and the last tag is
    // matched in any case, trimmed and has its entity decoded.
    EXPECT_EQ(SiteHtml::siteNameFromMeta(page), "Tom & Jerry");
    // 22 characters are kept, 23 are passed over for the next tag.
    EXPECT_EQ(SiteHtml::siteNameFromMeta(
                  R"(<meta name="application-name" content="A name of 22 letters!!">)"),
              "A name of 22 letters!!");
    EXPECT_EQ(SiteHtml::siteNameFromMeta(
                  R"(<meta name="application-name" content="A name of 23 letters!!!">
        <meta name="application-name" content="Later">)"),
              "Later");
    EXPECT_EQ(
        SiteHtml::siteNameFromMeta(R"(<meta name="apple-mobile-web-app-title" content="Apple">)"),
        "Apple");
    // Values without quotes give no name, although HTML allows them.
    EXPECT_EQ(SiteHtml::siteNameFromMeta("<meta property=og:site_name content=Bare>"),
              std::nullopt);
}

TEST(SiteRulesTest, ThemeColorPrefersTheDarkSchemeAndReadsNoFurther) {
    // The delimiter H is needed because the media query ends in a bracket and a quote, which would
    // close a plain raw string early.
    const QString page = R"H(
        <meta name="theme-color" content="#ff0000">
        <meta name="theme-color" media="(prefers-color-scheme: dark)" content=" #222 ">
    )H";
    // The dark tag wins although it comes second. Its grey is returned as it is, since liveliness
    // is a separate question for isUsableThemeColor.
    EXPECT_EQ(SiteHtml::themeColorFromMeta(page), rgb(0x22, 0x22, 0x22));
    // A colour that cannot be read, here a CSS name, does not end the search; the next theme-color
    // tag is tried.
    EXPECT_EQ(SiteHtml::themeColorFromMeta(R"H(<meta name="theme-color" content="blue">
        <meta name="theme-color" content="rgb(0, 0, 200)">)H"),
              rgb(0, 0, 200));
    EXPECT_EQ(SiteHtml::themeColorFromMeta("<meta name=\"description\" content=\"#fff\">"),
              std::nullopt);
}

TEST(SiteRulesTest, TagsAreFoundLikeThePatternAndInLinearTime) {
    // At least one character must stand between the name and the closing bracket, so the bare
    // "<meta>" is left out. No word boundary is asked for, so "<metab>" is taken.
    EXPECT_EQ(SiteHtml::tags("<meta><META a=1><meta\n b><metab>", "meta"),
              (QStringList{"<META a=1>", "<meta\n b>", "<metab>"}));
    EXPECT_TRUE(SiteHtml::tags("<meta a", "meta").isEmpty());
    // A page of unclosed tags: one pass, not one per tag.
    const QString hostile = QString("<meta ").repeated(70000);
    // The text has 420,000 characters and no closing bracket. Scanning to the end from each tag
    // would read about 70,000 × 210,000, or 14.7 billion, characters; no time is asserted, so such
    // a change would show only as a very slow run.
    EXPECT_TRUE(SiteHtml::tags(hostile, "meta").isEmpty());
    EXPECT_EQ(SiteHtml::siteNameFromMeta(hostile), std::nullopt);
}

TEST(SiteRulesTest, IconLinksResolveAgainstTheBaseAndSkipVectorImages) {
    const QString page = R"(
        <link rel="apple-touch-icon" href="/touch.png">
        <link rel="icon" href="icons/a.png?x=1&amp;y=2">
        <link rel=" Shortcut ICON " href="https://cdn.example.net/fav.ico">
        <link rel="icon" href="/logo.svg">
        <link rel="icon" href="/logo.SVGZ">
        <link rel="icon">
        <link rel="icon" href="">
        <link rel="stylesheet" href="/site.css">
    )";
    const QStringList links = SiteHtml::tags(page, "link");
    // The final slash matters: "icons/a.png" resolves below /start/ with it, and would land in
    // /icons/ without it.
    const QUrl base("https://example.com/start/");
    EXPECT_EQ(SiteHtml::iconLinkURLs(links, "apple-touch-icon", base),
              (QList<QUrl>{QUrl("https://example.com/touch.png")}));
    // "icon" also matches inside longer rel values, which is why the touch icon is listed again,
    // in page order. A link with an empty href has to be skipped, as it would otherwise resolve to
    // the page itself.
    EXPECT_EQ(SiteHtml::iconLinkURLs(links, "icon", base),
              (QList<QUrl>{QUrl("https://example.com/touch.png"),
                           QUrl("https://example.com/start/icons/a.png?x=1&y=2"),
                           QUrl("https://cdn.example.net/fav.ico")}));
}

// An icon of `count` pixels in `colour` on an otherwise clear 24 × 24 field.
QImage iconWith(int count, QColor colour, QColor rest = Qt::transparent) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(rest);
    // Fills row by row, so 12 pixels are half of the top row and 576 the whole field; a larger
    // count would leave the image.
    for (int i = 0; i < count; ++i) image.setPixelColor(i % 24, i / 24, colour);
    return image;
}

TEST(SiteRulesTest, DominantIconColorNeedsTwelvePixelsInTheFullestBucket) {
    const QColor red(220, 20, 30);
    EXPECT_EQ(dominantIconColor(iconWith(11, red)), std::nullopt);
    const auto found = dominantIconColor(iconWith(12, red));
    // Stops the test here if there is no colour, since the next line dereferences it.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->rgb(), red.rgb());
    // Grey, dark and translucent pixels do not count.
    EXPECT_EQ(dominantIconColor(iconWith(576, QColor(128, 128, 128))), std::nullopt);
    EXPECT_EQ(dominantIconColor(iconWith(576, QColor(50, 5, 5))), std::nullopt);
    // The same red that passes when opaque, on all 576 pixels, so only its alpha of 150 can be the
    // reason.
    EXPECT_EQ(dominantIconColor(iconWith(576, QColor(220, 20, 30, 150))), std::nullopt);
    EXPECT_EQ(dominantIconColor(QImage()), std::nullopt);
}

TEST(SiteRulesTest, DominantIconColorTakesTheFullestHueBucketAndItsMean) {
    // 40 blues against 30 + 30 reds of two shades in one bucket: the reds win,
    // as their mean.
    QImage image = iconWith(40, QColor(0, 0, 255), Qt::white);
    // The blues end in row 1, and the reds start in rows 10 and 15, so no group paints over
    // another and the counts hold.
    for (int i = 0; i < 30; ++i) image.setPixelColor(i % 24, 10 + i / 24, QColor(255, 0, 0));
    for (int i = 0; i < 30; ++i) image.setPixelColor(i % 24, 15 + i / 24, QColor(201, 0, 0));
    // Both reds have hue 0 and count together, 60 against 40, and their mean is (255 + 201) / 2 =
    // 228. The 476 white pixels outnumber both but have no saturation.
    EXPECT_EQ(dominantIconColor(image)->rgb(), QColor(228, 0, 0).rgb());
    // A large icon is reduced first.
    EXPECT_EQ(dominantIconColor(iconWith(576, QColor(20, 160, 60)).scaled(240, 240))->rgb(),
              QColor(20, 160, 60).rgb());
}

}  // namespace
