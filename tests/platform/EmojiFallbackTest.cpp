#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "platform/EmojiFallback.h"
#include "support/QtPrinters.h"

namespace {

// The faces that draw `text` laid out in `family`, one per glyph run, and
// how many of its glyphs no face has.
struct Drawn {
    QStringList faces;
    int missing = 0;
};

Drawn drawn(const QString& text, const QStringList& families) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(13);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Drawn out;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        out.faces << run.rawFont().familyName();
        for (quint32 glyph : run.glyphIndexes()) out.missing += glyph == 0;
    }
    return out;
}

// Families the views ask for: fontconfig's generic ones, a face of the
// package list, the rounded theme's, and one this machine lacks.
const char* const kFamilies[] = {"sans-serif",  "serif",     "monospace",
                                 "DejaVu Sans", "Comfortaa", "Rockwell Not Installed"};

// The program installs the fallback before its first text, as the test main does.
TEST(EmojiFallback, EveryFamilyDrawsEmojiFromTheColourFace) {
    const QString colour = EmojiFallback::install();
    ASSERT_FALSE(colour.isEmpty()) << "the package list brings a colour emoji face";
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        // A flag, a tree and a red envelope: no text face has them.
        const Drawn emoji = drawn(QString::fromUtf8("🇵🇱🎄🧧"), {family});
        EXPECT_EQ(emoji.missing, 0);
        EXPECT_EQ(emoji.faces, QStringList{colour});
    }
}

// A coffee cup drawn in one colour by DejaVu Sans, which fontconfig sorts
// ahead of the colour face: a text in a face without the cup still draws it
// in colour.
TEST(EmojiFallback, AnEmojiTheFaceLacksComesFromTheColourFaceBeforeOtherTextFaces) {
    const QString colour = EmojiFallback::install();
    for (const char* family : {"Comfortaa", "serif"}) {
        SCOPED_TRACE(family);
        EXPECT_EQ(drawn(QString::fromUtf8("☕"), {family}).faces, QStringList{colour});
    }
}

// A text that names the text symbol face after its own draws the symbols,
// with or without U+FE0E, in one colour, and its emoji still in colour.
TEST(EmojiFallback, TheTextSymbolFaceDrawsSymbolsInOneColour) {
    const QString colour = EmojiFallback::install();
    const QString symbols = EmojiFallback::textSymbolFamily();
    ASSERT_FALSE(symbols.isEmpty()) << "DejaVu Sans of the package list has them";
    ASSERT_NE(symbols, colour);
    for (const char* family : {"Comfortaa", "serif", "Rockwell Not Installed"}) {
        SCOPED_TRACE(family);
        const QStringList families{family, symbols};
        for (const char* text : {"\u2651\uFE0E", "\u2648\uFE0E\u2653\uFE0E", "\u2600\u263E\u2606",
                                 "\u2190\u2191\u2192\u2193"}) {
            SCOPED_TRACE(text);
            const Drawn drawnText = drawn(QString::fromUtf8(text), families);
            EXPECT_EQ(drawnText.missing, 0);
            EXPECT_FALSE(drawnText.faces.contains(colour))
                << drawnText.faces.join(", ").toStdString();
        }
        EXPECT_EQ(drawn(QString::fromUtf8("🎄🧧"), families).faces, QStringList{colour});
    }
}

TEST(EmojiFallback, LettersKeepTheTextFace) {
    const QString colour = EmojiFallback::install();
    for (const char* family : kFamilies) {
        SCOPED_TRACE(family);
        QFont font{QString::fromLatin1(family)};
        EXPECT_NE(QFontInfo(font).family(), colour) << "the colour face leads the text";
        Drawn text = drawn(QString::fromUtf8("Zażółć 2026 🎄 gęślą jaźń"), {family});
        EXPECT_EQ(text.missing, 0);
        // The tree from the colour face, everything else from one text face.
        EXPECT_EQ(text.faces.removeAll(colour), 1);
        EXPECT_EQ(text.faces.size(), 1) << text.faces.join(", ").toStdString();
    }
}

}  // namespace
