#pragma once

#include "platform/TextRecognizer.h"

// Text recognition by Tesseract with its Polish and English models (English
// alone where the Polish one is missing). Each call uses an engine of its
// own, so calls may run side by side. Built as a module of its own, so the
// engine and its libraries load only when text is first read.
class TesseractTextRecognizer : public TextRecognizer {
public:
    QString recognize(const QImage& image) const override;
};
