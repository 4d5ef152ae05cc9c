/*
 * Draws text into images and checks that the recognizer gives the same text back, that images
 * without text give an empty string, and that a module path that cannot be loaded is passed over
 * for the next candidate.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/linux/ModuleTextRecognizer.h"

namespace {

// Black lines of text on white, as a screen area might show them.
QImage picture(const QStringList& lines) {
    // Line i has its baseline at y = 60 + 50 * i, so two lines make a height of 160 with the last
    // baseline at 110, 50 pixels above the edge.
    QImage image(640, 60 + 50 * int(lines.size()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) painter.drawText(30, 60 + 50 * i, lines[i]);
    return image;
}

QString read(const QImage& image) {
    return TextRecognizer::createDefault()->recognize(image);
}

TEST(TesseractTextRecognizerTest, ReadsLinesInOrderJoinedByLineFeeds) {
    const QStringList lines{"Notatki na dzisiaj", "Spotkanie o 10:30"};
    EXPECT_EQ(read(picture(lines)), lines.join('\n'));
}

TEST(TesseractTextRecognizerTest, ReadsPolishLetters) {
    EXPECT_EQ(read(picture({"Żółta łódź płynie"})), "Żółta łódź płynie");
}

TEST(TesseractTextRecognizerTest, APictureWithoutTextReadsEmpty) {
    EXPECT_EQ(read(picture({})), "");
    // A null image, unlike the blank 640 by 60 one above.
    EXPECT_EQ(read(QImage()), "");
}

TEST(TesseractTextRecognizerTest, AMissingModuleReadsEmptyAndTheNextCandidateServes) {
    EXPECT_EQ(ModuleTextRecognizer({"/nonexistent/brimlet-ocr.so"}).recognize(picture({"Tekst"})),
              "");
    QStringList candidates = ModuleTextRecognizer::defaultCandidates();
    candidates.prepend("/nonexistent/brimlet-ocr.so");
    EXPECT_EQ(ModuleTextRecognizer(candidates).recognize(picture({"Tekst"})), "Tekst");
}

}  // namespace
