#include "platform/linux/ocr/TesseractTextRecognizer.h"

#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QStringList>
#include <memory>

// The module's one entry point, looked up by name when it is loaded.
extern "C" Q_DECL_EXPORT TextRecognizer* brimletCreateTextRecognizer() {
    return new TesseractTextRecognizer;
}

QString TesseractTextRecognizer::recognize(const QImage& image) const {
    if (image.isNull()) return {};
    // The engine asks for a fixed team of spinning threads; on a busy machine
    // that makes one recognition take minutes. Let the runtime shrink the team
    // to the cores that are idle (a setting of the calling thread).
    omp_set_dynamic(1);
    tesseract::TessBaseAPI engine;
    if (engine.Init(nullptr, "pol+eng") != 0 && engine.Init(nullptr, "eng") != 0) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    engine.SetImage(rgb.constBits(), rgb.width(), rgb.height(), 3, int(rgb.bytesPerLine()));
    if (engine.Recognize(nullptr) != 0) return {};

    QStringList lines;
    std::unique_ptr<tesseract::ResultIterator> line(engine.GetIterator());
    if (line) {
        do {
            const std::unique_ptr<char[]> text(line->GetUTF8Text(tesseract::RIL_TEXTLINE));
            if (!text) continue;
            const QString trimmed = QString::fromUtf8(text.get()).trimmed();
            if (!trimmed.isEmpty()) lines << trimmed;
        } while (line->Next(tesseract::RIL_TEXTLINE));
    }
    engine.End();
    return lines.join('\n');
}
