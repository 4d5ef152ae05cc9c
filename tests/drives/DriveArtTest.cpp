#include <gtest/gtest.h>

#include "core/SystemColors.h"
#include "drives/DriveArtPainter.h"

namespace {

using Style = DriveInfo::Style;
using P = Style::Plain;
using B = DriveInfo::Brand;

constexpr QSizeF kTile{58, 40};

QImage draw(const Style& style, QColor accent = Qt::magenta, QSizeF size = kTile) {
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    DriveArtPainter::paint(p, size, style, accent);
    return image;
}

// The colour at a point given in fractions of the picture.
QColor at(const QImage& image, double fx, double fy) {
    return image.pixelColor(int(fx * image.width()), int(fy * image.height()));
}

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && a.alpha() == 255;
}

bool reddish(const QColor& c) {
    return c.red() > 2 * c.green() && c.red() > 2 * c.blue();
}

bool bluish(const QColor& c) {
    return c.blue() > c.red() + 40 && c.blue() > c.green();
}

TEST(DriveArtTest, StickBrandsDifferOnlyInTheirBody) {
    const QImage sandisk = draw(Style{Style::Pendrive{B::sandisk}});
    const QImage kingston = draw(Style{Style::Pendrive{B::kingston}});
    const QImage samsung = draw(Style{Style::Pendrive{B::samsung}});
    // The body, below the label strip.
    EXPECT_TRUE(reddish(at(sandisk, 0.3, 0.6)));
    EXPECT_TRUE(bluish(at(samsung, 0.3, 0.6)));
    const QColor dark = at(kingston, 0.3, 0.6);
    EXPECT_LT(dark.value(), 80);
    EXPECT_LT(std::abs(dark.red() - dark.blue()), 8);
    // The plug is the same light grey for every brand.
    EXPECT_EQ(at(sandisk, 0.9, 0.38), at(kingston, 0.9, 0.38));
    EXPECT_GT(at(sandisk, 0.9, 0.38).value(), 150);
    // Nothing is drawn above the stick.
    EXPECT_EQ(at(sandisk, 0.5, 0.1).alpha(), 0);
}

TEST(DriveArtTest, ShieldedSamsungIsDarkAndPlainOneBlueGrey) {
    const QImage shield = draw(Style{Style::SamsungT{true}});
    const QImage plain = draw(Style{Style::SamsungT{false}});
    EXPECT_LT(at(shield, 0.2, 0.3).value(), 70);
    const QColor blueGrey = at(plain, 0.15, 0.25);
    EXPECT_GT(blueGrey.blue(), blueGrey.red());
    EXPECT_GT(blueGrey.value(), 100);
    // The larger corner radius of the shield leaves its corner clear.
    EXPECT_EQ(at(shield, 0.05, 0.21).alpha(), 0);
}

TEST(DriveArtTest, EachStyleHasItsColours) {
    const QImage extreme = draw(Style{P::sandiskExtreme});
    EXPECT_GT(at(extreme, 0.5, 0.07).red(), 200);  // the orange frame
    EXPECT_LT(at(extreme, 0.6, 0.5).value(), 90);  // the dark body

    const QImage crucial = draw(Style{P::crucialX});
    EXPECT_TRUE(bluish(at(crucial, 0.5, 0.5)));
    // Its square follows the height alone: the sides of the wide box stay clear.
    EXPECT_EQ(at(crucial, 0.1, 0.5).alpha(), 0);

    const QImage lacie = draw(Style{P::lacieRugged});
    EXPECT_TRUE(near(at(lacie, 0.5, 0.06), QColor::fromRgbF(0.98f, 0.45f, 0.08f)));
    EXPECT_GT(at(lacie, 0.5, 0.5).value(), 160);  // the aluminium body

    const QImage passport = draw(Style{P::wdPassport});
    EXPECT_TRUE(bluish(at(passport, 0.2, 0.1)));
    EXPECT_EQ(at(passport, 0.1, 0.5).alpha(), 0);  // narrower than the box

    const QImage card = draw(Style{P::sdCard});
    EXPECT_TRUE(bluish(at(card, 0.5, 0.6)));
}

TEST(DriveArtTest, LightsKeepTheirColours) {
    const QColor accent(255, 0, 255);
    const QImage ssd = draw(Style{P::genericSSD}, accent);
    EXPECT_TRUE(near(ssd.pixelColor(QPoint(29 + 20, 20 + 7)), accent, 40));
    const QImage other = draw(Style{P::genericSSD}, QColor(0, 255, 0));
    EXPECT_NE(ssd.pixelColor(QPoint(49, 27)), other.pixelColor(QPoint(49, 27)));

    const QImage hdd = draw(Style{P::hdd}, accent);
    EXPECT_TRUE(near(hdd.pixelColor(QPoint(29 + 19, 20 + 10)), SystemColors::green(), 40));
}

TEST(DriveArtTest, HairlinesKeepTheirSizeAtAnyScale) {
    // The 3-point lights stay 3 points wide in a picture twice the size.
    const QImage big = draw(Style{P::hdd}, Qt::magenta, kTile * 2);
    const int y = 40 + 21;  // the light's centre: half the height plus 0.26H
    int green = 0;
    for (int x = 0; x < big.width(); ++x)
        if (near(big.pixelColor(x, y), SystemColors::green(), 60)) ++green;
    EXPECT_GE(green, 2);
    EXPECT_LE(green, 4);
}

TEST(DriveArtTest, EmptyBoxDrawsNothing) {
    EXPECT_TRUE(DriveArtPainter::render(QSizeF(0, 40), Style{P::hdd}, Qt::red, 1).isNull());
    EXPECT_TRUE(DriveArtPainter::render(QSizeF(58, 0), Style{P::hdd}, Qt::red, 1).isNull());
}

TEST(DriveArtTest, ShadowFallsBelowThePicture) {
    const QImage withShadow =
        DriveArtPainter::render(QSizeF(58, 40), Style{P::crucialX}, Qt::red, 1);
    // Just below the square's bottom edge: only the shadow, dark and half clear.
    const QColor below = withShadow.pixelColor(29, 39);
    EXPECT_GT(below.alpha(), 10);
    EXPECT_LT(below.alpha(), 200);
    EXPECT_LT(below.value(), 60);
}

}  // namespace
