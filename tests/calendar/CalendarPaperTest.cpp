/*
 * Checks how a skin name is read and turned into a font, and how the sheet of paper is drawn. The
 * skin tests run a stored string through the lenient and the strict reader, then ask for fonts
 * while faces are added one by one to a fake font manager. The paper tests pin the grain down to
 * single pixel values, so a change in the random sequence or in the order of drawing shows at
 * once. The outlines are probed with points just inside and just outside an edge.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "calendar/CalendarPaper.h"
#include "calendar/CalendarSkin.h"
#include "fakes/FakeFontManager.h"
#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "support/QtPrinters.h"

namespace {

using Skin = CalendarSkin::Kind;

// The match is exact, with no trimming and no change of case: "Night" and " rose" both end as
// classic. "Classic" gives classic only through the same fallback, which is why the strict
// fromRawValue has to refuse it below.
TEST(CalendarSkin, AStoredNameOfNoSkinReadsAsClassic) {
    struct Case {
        QString stored;
        Skin skin;
    };
    const Case cases[] = {{"night", Skin::night},     {"parchment", Skin::parchment},
                          {"Classic", Skin::classic}, {"", Skin::classic},
                          {"Night", Skin::classic},   {"marble", Skin::classic},
                          {" rose", Skin::classic}};
    for (const Case& c : cases)
        EXPECT_EQ(CalendarSkin::fromStored(c.stored), c.skin) << c.stored.toStdString();
    EXPECT_FALSE(CalendarSkin::fromRawValue("Classic"));

    QStringList raws;
    for (Skin skin : CalendarSkin::allCases()) {
        raws << CalendarSkin::rawValue(skin);
        EXPECT_EQ(CalendarSkin::fromRawValue(raws.last()), skin);
    }
    // The joined string fixes both the spelling of the raw names, which are what gets stored, and
    // the order of allCases().
    EXPECT_EQ(raws.join(' '),
              "classic vintage kraft newspaper notebook graph blueprint night rose parchment");
}

TEST(CalendarSkin, OnlyBlueprintAndNightAreDark) {
    for (Skin skin : CalendarSkin::allCases())
        EXPECT_EQ(CalendarSkin::isDark(skin), skin == Skin::blueprint || skin == Skin::night)
            << CalendarSkin::rawValue(skin).toStdString();
}

TEST(CalendarSkin, FontsFallFromFaceToFaceToTheBoldSystemFont) {
    FakePlatform platform;
    auto installed = std::make_unique<FakeFontManager>();
    // Taken before the pointer is moved away. Moving a unique_ptr leaves the object where it is,
    // so faces can still be added after Platform owns the manager.
    FakeFontManager& fonts = *installed;
    Platform::install<FontManager>(std::move(installed));
    const FontManager::Face typewriter{"American Typewriter", "Bold"};
    const FontManager::Face rockwell{"Rockwell", "Bold"};

    QFont font = CalendarSkin::font(Skin::kraft, 58);
    EXPECT_EQ(font.family(), QFont().family());
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 58);

    fonts.faces.insert("AmericanTypewriter-Bold", typewriter);
    font = CalendarSkin::font(Skin::kraft, 58);
    EXPECT_EQ(font.family(), "American Typewriter");
    EXPECT_EQ(font.styleName(), "Bold");

    // Rockwell wins although it was added later, so the order comes from the skin's own list and
    // not from when a face appeared.
    fonts.faces.insert("Rockwell-Bold", rockwell);
    EXPECT_EQ(CalendarSkin::font(Skin::kraft, 58).family(), "Rockwell");
    // Another skin's faces are not this skin's.
    EXPECT_EQ(CalendarSkin::font(Skin::classic, 58).family(), QFont().family());
}

TEST(CalendarPaper, TheGrainIsTheSameOnEveryRun) {
    // A new generator takes no seed, so its first three values are fixed and every grain pixel
    // follows from them.
    CalendarPaper::GrainRandom random;
    EXPECT_DOUBLE_EQ(random.next(), 0.2989);
    EXPECT_DOUBLE_EQ(random.next(), 0.9574);
    EXPECT_DOUBLE_EQ(random.next(), 0.503);

    const QImage& grain = CalendarPaper::grain();
    ASSERT_EQ(grain.size(), QSize(360, 360));
    EXPECT_EQ(grain.format(), QImage::Format_Grayscale8);
    // At ratio 2 the 360 pixels cover 180 logical units a side.
    EXPECT_EQ(grain.devicePixelRatio(), 2);
    const uchar* first = grain.constScanLine(0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first), 8),
              QByteArray("\x67\x8a\x81\x84\x8e\x85\x80\x59"));  // 103 138 129 132 142 133 128 89
    qint64 sum = 0;
    int darkest = 255;
    for (int y = 0; y < grain.height(); ++y) {
        const uchar* line = grain.constScanLine(y);
        for (int x = 0; x < grain.width(); ++x) {
            sum += line[x];
            darkest = std::min<int>(darkest, line[x]);
        }
    }
    EXPECT_NEAR(double(sum) / (360 * 360), 130, 1);
    EXPECT_EQ(darkest, 0);  // fibres push single pixels all the way down
    EXPECT_EQ(CalendarPaper::makeGrain(), grain);
}

TEST(CalendarPaper, TheSheetHasANickAndACutCorner) {
    const QSizeF size(152, 200);
    const QPainterPath sheet = CalendarPaper::sheetPath(size);
    // With a height of 200 the three probes lie at y 60, 70.4 and 80, two units in from the right
    // edge. Only the middle one falls in the nick.
    EXPECT_TRUE(sheet.contains(QPointF(150, 0.30 * size.height())));
    EXPECT_FALSE(sheet.contains(QPointF(150, 0.352 * size.height())));  // the nick
    EXPECT_TRUE(sheet.contains(QPointF(150, 0.40 * size.height())));
    EXPECT_FALSE(sheet.contains(QPointF(150, 198)));  // the cut corner
    EXPECT_TRUE(sheet.contains(QPointF(76, 100)));
    EXPECT_FALSE(sheet.contains(QPointF(76, 0.2)));  // above the torn top edge
    // The curled corner lies on the sheet along the cut, its tip up and left.
    const QPainterPath dogEar = CalendarPaper::dogEarPath(QPointF(152, 200));
    // This point is 9 left of and 10 above the corner, on the curl. The next is only 4 and 4 away,
    // in the part cut off.
    EXPECT_TRUE(dogEar.contains(QPointF(143, 190)));
    EXPECT_FALSE(dogEar.contains(QPointF(148, 196)));
    // The stub shows between the two torn edges along the top.
    const QRectF stub = CalendarPaper::stubPath(size.width()).boundingRect();
    EXPECT_EQ(stub.top(), -2);
    EXPECT_LT(stub.bottom(), 7);
}

}  // namespace
