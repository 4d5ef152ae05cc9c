#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "calendar/CalendarSkin.h"
#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

// The zodiac sign of the calendar page is text, drawn in the page's own
// colours on every skin: on the ink its box is filled with, the sign in the
// paper's colour, never the tile of a colour emoji.
namespace ZodiacInk {

// The blend of `a` and `b` nearest to a pixel: how far towards `b` it lies
// (0 to 1), and how far from it the pixel is, in RGB units.
struct Blend {
    double towards = 0;
    double off = 0;
};

inline Blend nearestBlend(QRgb pixel, const QColor& a, const QColor& b) {
    const double d[3] = {double(b.red() - a.red()), double(b.green() - a.green()),
                         double(b.blue() - a.blue())};
    const double p[3] = {double(qRed(pixel) - a.red()), double(qGreen(pixel) - a.green()),
                         double(qBlue(pixel) - a.blue())};
    const double length = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    Blend blend;
    blend.towards =
        length > 0 ? std::clamp((p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / length, 0.0, 1.0) : 0.0;
    double off = 0;
    for (int i = 0; i < 3; ++i)
        off += (p[i] - blend.towards * d[i]) * (p[i] - blend.towards * d[i]);
    blend.off = std::sqrt(off);
    return blend;
}

inline void expectSignInThePagesColours() {
    FakePlatform platform;
    // Capricorn, whose sign the colour face draws as a purple tile.
    const QDateTime day(QDate(2026, 1, 5), QTime(12, 0));
    for (CalendarSkin::Kind skin : CalendarSkin::allCases()) {
        const QString name = CalendarSkin::rawValue(skin);
        SCOPED_TRACE(name.toStdString());
        ViewHarness view("CalendarCard.qml", QSize(152, 190),
                         QVariantMap{{"date", day}, {"skin", name}});
        ASSERT_TRUE(view.root()) << view.errors().toStdString();
        QQuickItem* glyph = view.find("zodiacGlyph");
        ASSERT_TRUE(glyph && glyph->parentItem());
        const QImage box = view.grab(glyph->parentItem());
        ASSERT_FALSE(box.isNull());
        const QColor ink = CalendarSkin::inkColor(skin);
        const QColor paper = CalendarSkin::paperColor(skin);
        // The pixels the sign covers, averaged: the colour fringes of
        // subpixel text cancel out, a colour tile does not.
        double sum[3] = {0, 0, 0};
        int sign = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x) {
                const QRgb pixel = box.pixel(x, y);
                if (qAlpha(pixel) < 250 || nearestBlend(pixel, ink, ink).off <= 24) continue;
                ++sign;
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
        ASSERT_GT(sign, 4) << "the sign is drawn";
        const QRgb mean = qRgb(int(sum[0] / sign), int(sum[1] / sign), int(sum[2] / sign));
        const Blend blend = nearestBlend(mean, ink, paper);
        EXPECT_LT(blend.off, 24) << "the sign is coloured: " << QColor(mean).name().toStdString();
        EXPECT_GT(blend.towards, 0.3) << "the sign is not in the paper's colour";
    }
}

}  // namespace ZodiacInk
