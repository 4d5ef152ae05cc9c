#include <QtGui/private/qfont_p.h>
#include <QtGui/private/qfontengine_p.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "app/UnusedFontEngines.h"

namespace {

// The glyphs of a text laid out on one line, each with its place, along the
// line: the layout gives a run per face, in no set order.
using Shaped = std::vector<std::tuple<double, double, quint32>>;

std::unique_ptr<QTextLayout> layOut(const QString& text, const QFont& font) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

Shaped shapedOf(const QTextLayout& layout) {
    Shaped shaped;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            shaped.emplace_back(run.positions().at(i).x(), run.positions().at(i).y(),
                                run.glyphIndexes().at(i));
    std::sort(shaped.begin(), shaped.end());
    return shaped;
}

QFontEngine* engineOf(const QFont& font) {
    return QFontPrivate::get(font)->engineForScript(QChar::Script_Latin);
}

// The file of the face a font draws its letters with, before any fallback.
QByteArray fileOf(const QFont& font) {
    QFontEngine* engine = engineOf(font);
    if (engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti*>(engine)->engine(0);
    return engine->faceId().filename;
}

bool mapped(const QByteArray& file) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(file);
}

// A size no other test draws at, so that its engine is this test's alone.
QFont calendarFace() {
    QFont font("DejaVu Serif");
    font.setPixelSize(37);
    font.setBold(true);
    return font;
}

// A day name with a festive emoji, found in the emoji face.
const QString kText = QStringLiteral("Środa, 24 grudnia 🎄");

}  // namespace

TEST(UnusedFontEnginesTest, AFaceNoTextUsesGoesAndIsMadeAgainTheSame) {
    Shaped before;
    QByteArray file;
    {
        const QFont font = calendarFace();
        const auto layout = layOut(kText, font);
        before = shapedOf(*layout);
        file = fileOf(font);
    }
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(file.isEmpty());
    UnusedFontEngines::release();  // what the tests before left
    ASSERT_FALSE(mapped(file)) << file.constData() << " is drawn with elsewhere";

    {
        const auto layout = layOut(kText, calendarFace());
        ASSERT_TRUE(mapped(file));
    }
    EXPECT_GT(UnusedFontEngines::release(), 0);
    EXPECT_FALSE(mapped(file)) << "the face's file stays mapped";
    // The emoji's engine went with the engine that fell back to it.
    EXPECT_EQ(UnusedFontEngines::release(), 0);

    EXPECT_EQ(shapedOf(*layOut(kText, calendarFace())), before);
}

TEST(UnusedFontEnginesTest, AFaceStillDrawnKeepsItsEngineForNewTexts) {
    const QFont shown = calendarFace();
    const auto layout = layOut(kText, shown);
    const Shaped drawn = shapedOf(*layout);
    QFontEngine* engine = engineOf(shown);

    UnusedFontEngines::release();

    const QFont another = calendarFace();
    EXPECT_EQ(engineOf(another), engine) << "a second engine made for the same face";
    EXPECT_TRUE(mapped(fileOf(another)));
    EXPECT_EQ(shapedOf(*layOut(kText, another)), drawn);
    EXPECT_EQ(shapedOf(*layout), drawn);
}
