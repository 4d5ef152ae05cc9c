#pragma once

#include "platform/TextRecognizer.h"

// Text recognition by Tesseract with its Polish and English models (English
// alone where the Polish one is missing). Each call uses an engine of its
// own, so calls may run side by side.
class TesseractTextRecognizer : public TextRecognizer {
public:
    QString recognize(const QImage& image) const override;
};
